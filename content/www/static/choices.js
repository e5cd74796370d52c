// The number pad and the button page. Either shows whichever kind of choices arrives, so a phone that stays open
// from one game to the next keeps working.
import { element, pushedTexts, sendOp, showState } from "./phone.js";

// Many games answer a tap by pushing their next choices at once, while the child is still to answer.
const ECHO_MS = 1500;
const DOUBLE_TAP_MS = 400;

const board = document.getElementById("choices");
let shownText = null;
let tappedAt = -Infinity;

/** The text as {style, buttons}, or null when it holds no choices. */
function readChoices(text) {
    try {
        const pushed = JSON.parse(text);
        if (Array.isArray(pushed)) return { style: "pad", buttons: pushed.map((n) => ({ name: n, op: n })) };
        return { style: pushed.style, buttons: pushed.buttons.filter(Boolean) };
    } catch {
        return null;
    }
}

async function tap(button, op) {
    if (performance.now() - tappedAt < DOUBLE_TAP_MS) return;
    tappedAt = performance.now();
    for (const other of board.children) other.classList.toggle("picked", other === button);
    if (!(await sendOp(op))) button.classList.remove("picked");
}

function makeButton({ type, name, url, op }, index) {
    const button = element("button", type === "image" ? "" : name);
    button.className = "card";
    button.addEventListener("click", () => tap(button, op));
    if (type === "image") {
        const picture = element("img");
        picture.alt = `第 ${index + 1} 个`;
        picture.addEventListener("error", () => picture.replaceWith(picture.alt));
        picture.src = `/static/${encodeURI(url)}`;
        button.append(picture);
    }
    return button;
}

async function follow() {
    for await (const text of pushedTexts()) {
        const choices = readChoices(text);
        if (!choices) continue;
        // Buttons that stay the same are not rebuilt under the parent's thumb.
        if (text !== shownText) {
            shownText = text;
            board.dataset.style = choices.style;
            board.replaceChildren(...choices.buttons.map(makeButton));
        }
        if (choices.buttons.length === 0) showState("waiting");
        else if (performance.now() - tappedAt > ECHO_MS) showState("turn");
    }
}

follow();
