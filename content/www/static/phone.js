// What every page shares: the link to the TV and the status line. The protocol is described in docs/phone.md.

const POLL_MS = 300;
const RETRY_MS = 1000;
const TIMEOUT_MS = 4000;
// One lost poll is everyday Wi-Fi, and not worth alarming anyone.
const MISSES_BEFORE_OFFLINE = 2;

const MESSAGES = {
    waiting: "已连上，请看电视，稍等一下",
    turn: "轮到你啦，点一个吧！",
    sent: "已发送！看电视，轮到你时再点",
    drawing: "用手指写一写，电视上也看得到",
    ready: "和孩子一起玩 10 分钟吧",
    failed: "电视没收到，请再试一次",
    offline: "和电视断开了，正在重连…\n请连上同一个 Wi-Fi，或重新扫码",
};

let state = "waiting";
let misses = 0;

/** Sets the status line to one of MESSAGES. While the TV is out of reach, the line says that instead. */
export function showState(next = state) {
    state = next;
    const shown = misses >= MISSES_BEFORE_OFFLINE ? "offline" : state;
    if (document.body.dataset.state === shown) return;
    document.body.dataset.state = shown;
    document.getElementById("status").textContent = MESSAGES[shown];
}

/** A new element. Text goes in as text, so nothing the TV sends can become markup. */
export function element(tag, text = "") {
    return Object.assign(document.createElement(tag), { textContent: text });
}

/** The body of the TV's answer. Throws when it refuses or takes too long. */
async function request(target, options = {}) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
    try {
        const response = await fetch(target, { ...options, cache: "no-store", signal: abort.signal });
        if (!response.ok) throw new Error(`${target}: status ${response.status}`);
        return await response.text();
    } finally {
        clearTimeout(timer);
    }
}

async function push(target, options, stateAfter) {
    try {
        await request(target, options);
        showState(stateAfter);
        return true;
    } catch {
        showState("failed");
        return false;
    }
}

/** Sends a tap and tells whether it arrived. The TV unescapes an op twice, so "+" and "%" need escaping twice. */
export function sendOp(op) {
    return push(`/push?op=${encodeURIComponent(encodeURIComponent(op))}`, {}, "sent");
}

/** Sends the whole drawing, for the TV's sheet of that number if there is one, and tells whether it arrived. */
export function sendStrokes(strokes, sheet = null) {
    const options = { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(strokes) };
    return push(sheet === null ? "/push" : `/push?sheet=${sheet}`, options, "drawing");
}

export function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// A poll empties the TV's queue, so a tab left in the background must not take what is meant for the one in front.
async function untilVisible() {
    while (document.hidden) {
        await new Promise((resolve) => document.addEventListener("visibilitychange", resolve, { once: true }));
    }
}

/** Every text that the TV pushes, oldest first. Polls for as long as the caller's loop runs, through any outage. */
export async function* pushedTexts() {
    showState();
    for (;;) {
        await untilVisible();
        let texts = [];
        try {
            texts = Array.from(JSON.parse(await request("/pull")), String);
            misses = 0;
        } catch {
            misses += 1;
        }
        showState();
        yield* texts;
        await sleep(misses ? RETRY_MS : POLL_MS);
    }
}
