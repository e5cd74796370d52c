// The drawing page. A point is [x, y], each from -1 to 1, with the origin in the middle of the paper and y upwards.
// Like the choices page, it follows "/state": the sheet to write on, and whether the TV still shows this page.
import { polls, sendStrokes, showState, shownState, sleep, tvSays } from "./phone.js";

const PEN_WIDTH = 0.07;
const LEAST_STEP = 0.015;
const MOST_POINTS = 2000; // Keeps a request small, however long the child scribbles.
const SEND_MS = 100;
const RESEND_MS = 1000;

const paper = document.getElementById("paper");
const pen = paper.getContext("2d");
const strokes = [];
let finger = null;
let unsent = false;
let sending = false;
// The TV's sheet that these strokes are for; null while the TV has not said.
let sheet = null;
// Whether the TV shows this page; strokes for another are nobody's.
let here = true;
const action = document.getElementById("action");

function paint() {
    const half = paper.width / 2;
    pen.setTransform(half, 0, 0, -half, half, half);
    pen.clearRect(-1, -1, 2, 2);
    Object.assign(pen, { lineWidth: PEN_WIDTH, lineCap: "round", lineJoin: "round" });
    pen.strokeStyle = getComputedStyle(paper).color;
    for (const stroke of strokes) {
        pen.beginPath();
        for (const [x, y] of stroke) pen.lineTo(x, y);
        pen.stroke();
    }
}

// One request at a time, so that an older drawing never overtakes a newer one.
async function changed() {
    while (strokes.length > 1 && strokes.flat().length > MOST_POINTS) strokes.shift();
    paint();
    unsent = true;
    if (sending) return;
    sending = true;
    // A drawing that did not arrive goes again; the status line says only what "/state" says.
    while (unsent && here) {
        unsent = false;
        const arrived = (await sendStrokes(strokes, sheet)) === "ok";
        if (!arrived) unsent = true;
        await sleep(arrived ? SEND_MS : RESEND_MS);
    }
    sending = false;
}

function pointOf({ clientX, clientY }) {
    const box = paper.getBoundingClientRect();
    const scaled = (fraction) => Number(Math.max(-1, Math.min(1, 2 * fraction - 1)).toFixed(3));
    return [scaled((clientX - box.left) / box.width), scaled((box.bottom - clientY) / box.height)];
}

paper.addEventListener("pointerdown", (event) => {
    if (finger || !here) return;
    paper.setPointerCapture(event.pointerId);
    const [x, y] = pointOf(event);
    // A line needs two different points, and a mere touch should leave a dot.
    finger = { id: event.pointerId, stroke: [[x, y], [x, Number((y - 0.001).toFixed(3))]] };
    strokes.push(finger.stroke);
    changed();
});

paper.addEventListener("pointermove", (event) => {
    if (finger?.id !== event.pointerId) return;
    const { stroke } = finger;
    const [x, y] = pointOf(event);
    const [lastX, lastY] = stroke[stroke.length - 1];
    if (Math.hypot(x - lastX, y - lastY) < LEAST_STEP) return;
    if (stroke.push([x, y]) > MOST_POINTS) stroke.shift();
    changed();
});

for (const type of ["pointerup", "pointercancel"]) {
    paper.addEventListener(type, (event) => {
        if (finger?.id === event.pointerId) finger = null;
    });
}

document.getElementById("undo").addEventListener("click", () => {
    if (!here) return;
    strokes.pop();
    changed();
});

document.getElementById("clear").addEventListener("click", () => {
    if (!here) return;
    strokes.length = 0;
    changed();
});

/** The text as {writing, sheet}, or null when it is not the TV's word of its sheet. */
function readSheet(text) {
    try {
        const { writing, sheet } = JSON.parse(text);
        return typeof writing === "string" && Number.isInteger(sheet) ? { writing, sheet } : null;
    } catch {
        return null;
    }
}

// A new sheet is clean paper on the TV, so it is here too; what was drawn for the last one is never sent again.
function follow({ writing, sheet: next }) {
    document.getElementById("title").textContent = "现在写";
    const digit = document.getElementById("digit");
    digit.textContent = writing;
    digit.hidden = false;
    if (next === sheet) return;
    sheet = next;
    strokes.length = 0;
    finger = null;
    unsent = false;
    paint();
}

/** Where the TV has gone on to another page, the paper rests and one tap opens that page. */
function showPlace(tv) {
    here = !tv || tv.page === "draw.html";
    document.getElementById("drawing").hidden = !here;
    if (!here) {
        // The digit was the last page's.
        finger = null;
        document.getElementById("title").textContent = "写一写";
        document.getElementById("digit").hidden = true;
        sheet = null;
    }
    showState(here ? (tv?.paused ? "paused" : "drawing") : "elsewhere");
    action.hidden = shownState() !== "elsewhere";
}

action.addEventListener("click", () => location.assign("/"));

async function watchLink() {
    for await (const { tv, texts } of polls({ withTv: true })) {
        if (tv) {
            showPlace(tv);
            const told = here && readSheet(tv.choices);
            if (told) follow(told);
        } else if (!tvSays()) {
            for (const text of texts) {
                const told = readSheet(text);
                if (told) follow(told);
            }
        } else {
            showState();
        }
    }
}

showState("drawing");
watchLink();
