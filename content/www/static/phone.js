// What every page shares: the link to the TV and the status line. The protocol is described in docs/phone.md.

const POLL_MS = 300;
const RETRY_MS = 1000;
const TIMEOUT_MS = 4000;
// One lost poll is everyday Wi-Fi, and not worth alarming anyone.
const MISSES_BEFORE_OFFLINE = 2;
// A TV that is there but no longer listens turns a request away at once; a network that is down takes its time.
const TURNED_AWAY_MS = 1500;

const MESSAGES = {
    waiting: "已连上，请看电视，稍等一下",
    alone: "孩子正在电视上自己玩\n想一起玩，请在电视上选「一起玩」",
    pairing: "电视在等你一起玩\n点下面的按钮就加入",
    turn: "轮到你啦，点一个吧！",
    child: "轮到孩子在电视上回答啦，等一等",
    sent: "电视收到了！看孩子回答吧",
    refused: "电视这会儿不用这一下",
    failed: "电视没收到，请再试一次",
    over: "电视上的这个游戏结束了\n下一个能一起玩的游戏会显示在这里",
    elsewhere: "电视上换了一个游戏\n点下面的按钮打开它",
    drawing: "用手指写一写，电视上也看得到",
    ready: "和孩子一起玩 10 分钟吧",
    offline: "和电视断开了，正在重连…\n请让手机和电视连同一个 Wi-Fi",
};

let state = "waiting";
let words = "";
let misses = 0;
// Why the last poll failed: "closed" when the TV turned it away, "network" when it did not answer.
let outage = "network";
// The TV's last "turn", from "/state".
let lastTurn = "";

/** Sets the status line to one of MESSAGES, or to `text` in its place. While the TV is out of reach, the line says
 * that instead: that the game has ended when the TV turns the page away, that the network is down otherwise. */
export function showState(next = state, text = "") {
    state = next;
    words = text;
    let shown = state;
    if (misses >= MISSES_BEFORE_OFFLINE) shown = outage === "closed" || lastTurn === "over" ? "over" : "offline";
    const line = shown === state && words ? words : MESSAGES[shown];
    const status = document.getElementById("status");
    if (document.body.dataset.state === shown && status.textContent === line) return;
    document.body.dataset.state = shown;
    status.textContent = line;
}

/** What the status line shows now. */
export function shownState() {
    return document.body.dataset.state;
}

/** A new element. Text goes in as text, so nothing the TV sends can become markup. */
export function element(tag, text = "") {
    return Object.assign(document.createElement(tag), { textContent: text });
}

/** The body of the TV's answer. Throws when it refuses or takes too long; an error with a `status` when it answered. */
async function request(target, options = {}) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
    try {
        const response = await fetch(target, { ...options, cache: "no-store", signal: abort.signal });
        if (!response.ok) throw Object.assign(new Error(`${target}: status ${response.status}`), { status: response.status });
        return await response.text();
    } finally {
        clearTimeout(timer);
    }
}

async function push(target, options, stateAfter) {
    try {
        await request(target, options);
        if (stateAfter) showState(stateAfter);
        return true;
    } catch {
        showState("failed");
        return false;
    }
}

/** Sends a tap and tells whether it arrived; whether the TV took it, only "/state" can tell. The TV unescapes an op
 * twice, so "+" and "%" need escaping twice. */
export function sendOp(op) {
    return push(`/push?op=${encodeURIComponent(encodeURIComponent(op))}`, {}, "");
}

/** Sends the whole drawing, for the TV's sheet of that number if there is one, and tells whether it arrived. */
export function sendStrokes(strokes, sheet = null) {
    const options = { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(strokes) };
    return push(sheet === null ? "/push" : `/push?sheet=${sheet}`, options, "drawing");
}

/** Loads "/" without leaving the page: for the TV, a phone that has opened the page, which is how a phone joins. */
export async function join() {
    try {
        await request("/");
        return true;
    } catch {
        return false;
    }
}

let tvTells = true;

/** What the TV is doing ({game, turn, taken, page}, docs/phone.md), or null when it does not say. Throws when the TV
 * cannot be reached. */
let asks = 0;

export async function askTv() {
    if (!tvTells) return null;
    // A tap asks beside the poll, and a slow answer may come after a newer one: `asked` tells their order.
    const asked = ++asks;
    try {
        const tv = JSON.parse(await request("/state"));
        tv.asked = asked;
        if (asked === asks) lastTurn = tv.turn;
        return tv;
    } catch (error) {
        // A TV without the route answers 404, and will never tell.
        if (error.status !== 404) throw error;
        tvTells = false;
        return null;
    }
}

export function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// A page that is being left, for the same page loaded again, must not take what the TV pushes for the new one.
let leaving = false;
addEventListener("beforeunload", () => {
    leaving = true;
});
addEventListener("pageshow", () => {
    leaving = false;
});

// A poll empties the TV's queue, so a tab left in the background must not take what is meant for the one in front.
async function untilVisible() {
    while (document.hidden || leaving) {
        if (leaving) {
            await sleep(POLL_MS);
            continue;
        }
        await new Promise((resolve) => document.addEventListener("visibilitychange", resolve, { once: true }));
    }
}

/** At every poll, {tv, texts}: what the TV is doing (when `withTv` and the TV says) and every text that it has pushed
 * since, oldest first. Polls for as long as the caller's loop runs, through any outage. */
export async function* polls({ withTv = false } = {}) {
    showState();
    for (;;) {
        await untilVisible();
        let tv = null;
        let texts = [];
        const started = performance.now();
        try {
            if (withTv) tv = await askTv();
            if (leaving) continue;
            texts = Array.from(JSON.parse(await request("/pull")), String);
            misses = 0;
        } catch (error) {
            misses += 1;
            const turnedAway = error.name !== "AbortError" && performance.now() - started < TURNED_AWAY_MS;
            outage = turnedAway && navigator.onLine !== false ? "closed" : "network";
        }
        showState();
        yield { tv, texts, reached: misses === 0 };
        await sleep(misses ? RETRY_MS : POLL_MS);
    }
}

/** Every text that the TV pushes, oldest first. */
export async function* pushedTexts() {
    for await (const { texts } of polls()) yield* texts;
}
