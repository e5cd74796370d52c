// The number pad and the button page. Either shows whichever kind of choices arrives, so a phone that stays open
// from one game to the next keeps working. What the TV is doing comes from "/state" (docs/phone.md): the buttons
// take a tap only while the TV waits for the parent, and a tap counts as sent only when the TV has taken it.
import { askTv, element, join, polls, sendOp, showState, shownState } from "./phone.js";

// A TV that does not say what it is doing often answers a tap by pushing its next choices at once, while the child
// is still to answer.
const ECHO_MS = 1500;
const DOUBLE_TAP_MS = 400;
// The pages that show choices; any other needs loading.
const CHOICE_PAGES = ["simple.html", "buttons.html"];

const board = document.getElementById("choices");
const heading = element("h2");
heading.id = "heading";
heading.hidden = true;
const action = element("button");
action.id = "action";
action.className = "card";
action.hidden = true;
board.before(heading, action);

let shownText = null;
let tappedAt = -Infinity;
/** The TV's last state; null where it does not say. */
let tv = null;
/** What the last tap came to: {state, text, tv} while the TV is still as it was then. */
let outcome = null;
const nameLists = new Map();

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

/** The names that a game has put beside its pictures: {heading, names: {file: name}}, or null. */
function namesOf(folder) {
    if (!nameLists.has(folder)) {
        const list = fetch(`/static/${encodeURI(folder)}/names.json`, { cache: "no-store" })
            .then((reply) => (reply.ok ? reply.json() : null))
            .catch(() => null);
        nameLists.set(folder, list);
    }
    return nameLists.get(folder);
}

/** Names the pictures under them, and says above them what the parent chooses. */
async function nameThePictures(buttons, text) {
    heading.hidden = true;
    const pictures = buttons.filter((b) => b.type === "image" && !b.name);
    if (pictures.length === 0) return;
    const folderOf = (url) => url.slice(0, url.lastIndexOf("/"));
    const lists = await Promise.all(pictures.map((b) => namesOf(folderOf(b.url))));
    if (shownText !== text) return;
    for (const [i, list] of lists.entries()) {
        const name = list?.names?.[pictures[i].url.slice(pictures[i].url.lastIndexOf("/") + 1)];
        if (!name) continue;
        const button = pictures[i].button;
        button.querySelector("img").alt = "";
        button.append(element("span", name));
    }
    const title = lists.find((list) => list?.heading)?.heading;
    if (title) {
        heading.textContent = title;
        heading.hidden = false;
    }
}

function makeButton(info, index) {
    const { type, name, url, op } = info;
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
    info.button = button;
    return button;
}

function unpick() {
    for (const button of board.children) button.classList.remove("picked");
}

/** Why the TV has not taken a tap, from what it is doing now. */
function refusal(turn) {
    const why = {
        alone: "孩子在电视上自己玩",
        child: "现在轮到孩子回答",
        over: "这个游戏已经结束了",
        pairing: "请先点「加入」",
        parent: "电视上的选项变了，请再选一次",
    };
    return `电视没用这一下\n${why[turn] ?? "电视上没在等你出题"}`;
}

async function tap(button, op) {
    if (performance.now() - tappedAt < DOUBLE_TAP_MS || button.disabled) return;
    tappedAt = performance.now();
    for (const other of board.children) other.classList.toggle("picked", other === button);
    let before = tv;
    try {
        if (tv) before = await askTv();
    } catch {
        // The push below finds out.
    }
    if (!(await sendOp(op))) {
        button.classList.remove("picked");
        outcome = { state: "failed", text: "", tv };
        return show();
    }
    let after = null;
    try {
        after = before ? await askTv() : null;
    } catch {
        // Said as a sent tap that the TV then cannot be asked about: the next poll tells.
    }
    if (!before || !after) {
        outcome = { state: "sent", text: "", tv: before };
    } else if (after.taken > before.taken) {
        outcome = { state: "sent", text: "", tv: after };
    } else {
        button.classList.remove("picked");
        outcome = { state: "refused", text: refusal(after.turn), tv: after, taken: before.taken };
    }
    if (after) learn(after);
    show();
}

/** What the page shows, without the outcome of a tap. */
function ownState() {
    const hasChoices = board.children.length > 0;
    if (tv && !CHOICE_PAGES.includes(tv.page)) return "elsewhere";
    if (!tv || !tv.turn) {
        // The TV does not say; so every tap is welcome, as far as the page can tell.
        if (!hasChoices) return "waiting";
        return performance.now() - tappedAt > ECHO_MS || !outcome ? "turn" : outcome.state;
    }
    if (tv.turn === "parent") return hasChoices ? "turn" : "waiting";
    return ["alone", "pairing", "child", "over"].includes(tv.turn) ? tv.turn : "waiting";
}

/** Whether the outcome of the last tap is still news: the TV does what it did right after it. */
function outcomeHolds() {
    if (!outcome) return false;
    if (!tv || !tv.turn || !outcome.tv) return true;
    if (outcome.state === "refused" && tv.game === outcome.tv.game && tv.taken > outcome.taken) {
        // The TV held the tap a while, and has taken it since.
        outcome = { state: "sent", text: "", tv };
        return true;
    }
    if (tv.game !== outcome.tv.game || tv.taken !== outcome.tv.taken) return false;
    // A tap that was taken stays said while the child answers it, however soon the TV moved on to the child.
    return tv.turn === outcome.tv.turn || (outcome.state === "sent" && tv.turn === "child");
}

function show() {
    if (!outcomeHolds()) outcome = null;
    const state = outcome && (tv?.turn || performance.now() - tappedAt <= ECHO_MS) ? outcome.state : ownState();
    showState(state, outcome?.state === state ? outcome.text : "");
    const shown = shownState();
    const tells = tv?.turn;
    const live = !["over", "offline"].includes(shown) && (!tells || ["turn", "refused", "failed"].includes(shown));
    for (const button of board.children) button.disabled = !live || (tells && tv.turn !== "parent");
    action.hidden = !["pairing", "elsewhere"].includes(shown);
    action.textContent = shown === "elsewhere" ? "打开新游戏" : "加入，一起玩";
}

action.addEventListener("click", async () => {
    if (shownState() === "elsewhere") return location.assign("/");
    action.disabled = true;
    await join();
    action.disabled = false;
});

function showChoices(text) {
    const choices = readChoices(text);
    if (!choices) return;
    // Every push is a new round, although the buttons may be the same.
    unpick();
    if (tv?.turn) outcome = null;
    // Buttons that stay the same are not rebuilt under the parent's thumb.
    if (text === shownText) return;
    shownText = text;
    board.dataset.style = choices.style;
    board.replaceChildren(...choices.buttons.map(makeButton));
    nameThePictures(choices.buttons, text);
}

/** Takes what the TV says, unless it was asked before what the page knows already. */
function learn(next) {
    if (next && tv && next.asked < tv.asked) return false;
    tv = next;
    return true;
}

async function follow() {
    for await (const poll of polls({ withTv: true })) {
        if (poll.tv && tv && poll.tv.asked < tv.asked) {
            // The answer of a tap overtook this poll: only its texts are news.
            for (const text of poll.texts) showChoices(text);
            show();
            continue;
        }
        if (poll.tv && tv && poll.tv.game !== tv.game) {
            // Another game: what the last one offered is no choice any more.
            shownText = null;
            outcome = null;
            board.replaceChildren();
            heading.hidden = true;
        }
        if (poll.reached) learn(poll.tv);
        for (const text of poll.texts) showChoices(text);
        show();
    }
}

follow();
