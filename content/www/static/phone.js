// What every page shares: the link to the TV and the status line. The protocol is described in docs/phone.md.
// A page decides nothing by itself: what it says of the TV comes from a "/state" asked after the event.

const POLL_MS = 300;
const RETRY_MS = 1000;
const TIMEOUT_MS = 4000;
// One lost poll is everyday Wi-Fi, and not worth alarming anyone.
const MISSES_BEFORE_OFFLINE = 2;

const MESSAGES = {
    waiting: "已连上，请看电视，稍等一下",
    alone: "孩子正在电视上自己玩\n想一起玩，请在电视上选「一起玩」",
    pairing: "电视在等你一起玩\n点下面的按钮就加入",
    turn: "轮到你啦，点一个吧！",
    child: "轮到孩子在电视上回答啦，等一等",
    sending: "正在发给电视…",
    resending: "还在发给电视…\n网络有点慢，不用再点",
    sent: "电视收到了！看孩子回答吧",
    right: "电视说：答对啦！",
    wrong: "电视说：这次不对",
    refused: "电视这会儿不用这一下",
    failed: "电视没收到，请再试一次",
    paused: "电视暂停了\n孩子在电视上继续以后，这里接着玩",
    over: "电视上的这个游戏结束了\n下一个能一起玩的游戏会显示在这里",
    elsewhere: "电视上换了一个游戏\n点下面的按钮打开它",
    drawing: "用手指写一写，电视上也看得到",
    ready: "和孩子一起玩 10 分钟吧",
    offline: "现在连不上电视，正在重连…\n请让手机和电视连同一个 Wi-Fi",
};

let state = "waiting";
let words = "";
let misses = 0;
/** What the TV said last, from "/state"; null while it has said nothing. */
let heard = null;

/** Sets the status line to one of MESSAGES, or to `text` in its place. While the TV is out of reach, the line says
 * so instead: that the game has ended only when the TV said so before it stopped answering. */
export function showState(next = state, text = "") {
    state = next;
    words = text;
    let shown = state;
    if (misses >= MISSES_BEFORE_OFFLINE) shown = heard?.turn === "over" ? "over" : "offline";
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

/** The line of MESSAGES for a state. */
export function message(name) {
    return MESSAGES[name];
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

/** Sends a push: "ok" when the TV answered 200, "answered" when it answered otherwise, "lost" when no answer came.
 * Only "/state" can tell what the TV made of it. */
async function push(target, options) {
    try {
        await request(target, options);
        return "ok";
    } catch (error) {
        return error.status ? "answered" : "lost";
    }
}

/** Sends a tap. The TV unescapes an op twice, so "+" and "%" need escaping twice. */
export function sendOp(op) {
    return push(`/push?op=${encodeURIComponent(encodeURIComponent(op))}`, {});
}

/** Sends a tap that names the round whose choices it was made on and an id of its own: {pushed, fate}, where `fate`
 * is what the TV answered, {id, round, op, fate}, or null when no answer came or the TV named none. */
export async function sendTap(op, round, id) {
    const target = `/push?op=${encodeURIComponent(encodeURIComponent(op))}&round=${round}&id=${id}`;
    try {
        const answer = JSON.parse((await request(target)) || "null");
        return { pushed: "ok", fate: typeof answer?.fate === "string" ? answer : null };
    } catch (error) {
        return { pushed: error.status ? "answered" : error instanceof SyntaxError ? "ok" : "lost", fate: null };
    }
}

/** Sends the whole drawing, for the TV's sheet of that number if there is one. */
export function sendStrokes(strokes, sheet = null) {
    const options = { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(strokes) };
    return push(sheet === null ? "/push" : `/push?sheet=${sheet}`, options);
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
let asks = 0;

/** Whether the TV answers "/state" at all. */
export function tvSays() {
    return tvTells;
}

/** What the TV is doing (docs/phone.md), with `asked`, the order in which it was asked; null when the TV does not
 * say. Throws when the TV cannot be reached. */
export async function askTv() {
    if (!tvTells) return null;
    // A tap asks beside the poll, and a slow answer may come after a newer one: `asked` tells their order.
    const asked = ++asks;
    try {
        const tv = JSON.parse(await request("/state"));
        tv.asked = asked;
        if (!heard || asked > heard.asked) heard = tv;
        return tv;
    } catch (error) {
        // A TV without the route answers 404, and will never tell.
        if (error.status !== 404) throw error;
        tvTells = false;
        return null;
    }
}

/** Asks the TV until it answers; each failed request is followed by another. */
export async function askTvUntilHeard() {
    for (;;) {
        try {
            return await askTv();
        } catch {
            await sleep(RETRY_MS);
        }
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

// A tab left in the background has nothing to tell anyone.
async function untilVisible() {
    while (document.hidden || leaving) {
        if (leaving) {
            await sleep(POLL_MS);
            continue;
        }
        await new Promise((resolve) => document.addEventListener("visibilitychange", resolve, { once: true }));
    }
}

/** At every poll, {tv, texts, reached}: what the TV is doing (when `withTv` and the TV says) and every text that it
 * has pushed since the last pull, oldest first. The queue goes to whichever phone pulls first, so a page that hears
 * "/state" takes its choices from there. Polls for as long as the caller's loop runs, through any outage. */
export async function* polls({ withTv = false } = {}) {
    showState();
    for (;;) {
        await untilVisible();
        let tv = null;
        let texts = [];
        try {
            if (withTv) tv = await askTv();
            if (leaving) continue;
            texts = Array.from(JSON.parse(await request("/pull")), String);
            misses = 0;
        } catch {
            misses += 1;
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
