// The number pad and the button page. Either shows whichever kind of choices the TV offers, so a phone that stays open
// from one game to the next keeps working. The page decides nothing by itself: the choices, whose turn it is and what
// became of a tap all come from the TV ("/state", and the answer to a tap: docs/phone.md), so that every open page
// says the same, whichever pulled.
import {
    askTvUntilHeard,
    element,
    join,
    message,
    polls,
    sendOp,
    sendTap,
    showState,
    shownState,
    sleep,
    tvSays,
} from "./phone.js";

// How long a tap that the TV did not use is said so, where the TV does not wait for the parent.
const NOT_USED_MS = 2500;
// A tap that had no answer is sent again this long after the TV has said that it has not had it yet.
const RESEND_MS = 300;
// The TV repeats an op in a tap's fate up to this many bytes.
const LONGEST_OP = 64;
// The pages that show choices; any other needs loading.
const CHOICE_PAGES = ["simple.html", "buttons.html"];
// The title says what the parent chooses.
const TITLES = { pad: "选个数字", other: "一起玩" };
// Where the tab keeps the ids of this page's taps over a reload, and how many: as many as the TV may still name.
const OWN_TAPS = "ownTaps";
const OWN_TAPS_KEPT = 64;

const board = document.getElementById("choices");
const title = document.querySelector("h1");
const heading = element("h2");
heading.id = "heading";
heading.hidden = true;
const action = element("button");
action.id = "action";
action.className = "card";
action.hidden = true;
board.before(heading, action);

let shownText = null;
/** The round whose choices show. */
let shownRound = null;
/** The TV's last state, the newest asked; null until it has answered, or where it does not say. */
let tv = null;
/** The tap under way: {button, game, round, taken, resending}. One at a time. */
let tapping = null;
/** The ids of this page's own taps: of all the taps that the TV names, only these are this page's. The tab keeps them
 * over a reload, and another tab, of this phone or another, has its own. */
const ownTaps = new Set(recallOwnTaps());
/** Each load names its taps afresh, so that a tab copied with what it keeps never sends an id of the other's. */
const pageName = Math.random().toString(36).slice(2, 10);
let tapsSent = 0;
/** The own taps whose verdict this load has shown. After a reload, the own taken tap keeps the mark of a sent tap. */
const told = new Set();
/** What the last tap came to: {state, text, button, game, round, taken, turn}, while the TV is still as it was then;
 * `recalled` for a tap of an earlier load, which shows only its mark. */
let outcome = null;
const nameLists = new Map();

function recallOwnTaps() {
    try {
        const ids = JSON.parse(sessionStorage.getItem(OWN_TAPS));
        return Array.isArray(ids) ? ids.filter((id) => typeof id === "string") : [];
    } catch {
        // A browser that keeps nothing for the tab: the page knows its taps until it is loaded again.
        return [];
    }
}

function rememberOwnTap(id) {
    ownTaps.add(id);
    for (const oldest of ownTaps) {
        if (ownTaps.size <= OWN_TAPS_KEPT) break;
        ownTaps.delete(oldest);
    }
    try {
        sessionStorage.setItem(OWN_TAPS, JSON.stringify([...ownTaps]));
    } catch {
        // Kept in memory alone.
    }
}

/** The text as {style, buttons}, or null when it holds no choices. */
function readChoices(text) {
    try {
        const pushed = JSON.parse(text);
        if (Array.isArray(pushed)) return { style: "pad", buttons: pushed.map((n) => ({ name: n, op: n })) };
        if (!Array.isArray(pushed?.buttons)) return null;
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
        // A picture that did not arrive has left its number in words: the name takes its place.
        const picture = button.querySelector("img");
        if (picture) picture.alt = "";
        else button.replaceChildren();
        button.append(element("span", name));
    }
    const said = lists.find((list) => list?.heading)?.heading;
    if (said) {
        heading.textContent = said;
        heading.hidden = false;
    }
}

function makeButton(info, index) {
    const { type, name, url, op } = info;
    const button = element("button", type === "image" ? "" : name);
    button.className = "card";
    button.dataset.op = String(op);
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

function mark(picked, theirs = null) {
    for (const button of board.children) {
        button.classList.toggle("picked", button === picked);
        button.classList.toggle("theirs", button === theirs && button !== picked);
    }
}

/** The last tap that the TV took in the round that shows, of this page's own or of another phone's, and its button. */
function takenHere(own) {
    if (!Array.isArray(tv?.taps) || tv.round !== shownRound || !CHOICE_PAGES.includes(tv.page)) return null;
    const tap = tv.taps.findLast((t) => t.fate === "taken" && t.round === tv.round && ownTaps.has(t.id) === own);
    const button = tap && [...board.children].find((b) => b.dataset.op === tap.op);
    return button ? { tap, button } : null;
}

/** What the TV took in the round that shows from another phone: its button, or null. */
function theirPick() {
    return takenHere(false)?.button ?? null;
}

/** A tap of this page's that the TV took, and that this load has not said, as after a reload: it keeps the mark of a
 * sent tap for as long as a verdict would, and the status line says what the TV is doing. */
function recallSent() {
    if (tapping || outcome) return;
    const own = takenHere(true);
    if (!own || told.has(own.tap.id)) return;
    told.add(own.tap.id);
    const { game, round, taken, turn } = tv;
    outcome = { state: "sent", recalled: true, text: "", button: own.button, game, round, taken, turn };
}

const NOT_USED = "电视没用这一下";
const CHANGED = `${NOT_USED}\n电视上的选项变了，请再选一次`;

/** Why the TV did not use a tap, from the fate that it gave the tap and what it is doing now. */
function notUsed(fate, now, then) {
    if (fate.fate === "paused") return `${NOT_USED}\n电视暂停了`;
    if (now?.taps?.some((t) => t.fate === "taken" && t.round === fate.round && !ownTaps.has(t.id))) {
        return `${NOT_USED}\n另一部手机先选了`;
    }
    // New choices are worth a word only while the parent can choose from them.
    if (fate.fate === "round" && (!now?.turn || now.turn === "parent")) return CHANGED;
    return refusal(now ?? {}, then);
}

/** Why the TV has not taken a tap, from what it is doing now and what it was doing when the parent tapped. */
function refusal(now, then) {
    if (now.paused) return `${NOT_USED}\n电视暂停了`;
    if (now.turn === "parent" && now.round !== then.round) return CHANGED;
    const why = {
        alone: "孩子在电视上自己玩",
        child: "现在轮到孩子回答",
        over: "这个游戏已经结束了",
        pairing: "请先点「加入」",
        parent: "请再选一次",
    };
    return `${NOT_USED}\n${why[now.turn] ?? "电视上没在等你出题"}`;
}

/** Takes what the TV says, unless it was asked before what the page knows already. */
function learn(next) {
    if (!next || (tv && next.asked < tv.asked)) return;
    if (tv && next.game !== tv.game) {
        // Another game: what the last one offered is no choice any more.
        shownText = shownRound = null;
        outcome = null;
        board.replaceChildren();
        heading.hidden = true;
    }
    tv = next;
    if (!CHOICE_PAGES.includes(tv.page)) return;
    showChoices(tv.choices, tv.round);
    recallSent();
}

/** Whether a fate that the TV names is that of the tap sent: the same id, op and round. The TV leaves out an op too
 * long to repeat. */
function isFateOf(fate, sent) {
    if (fate?.id !== sent.id || fate.round !== sent.round) return false;
    return fate.op === sent.op || (fate.op === "" && new TextEncoder().encode(sent.op).length > LONGEST_OP);
}

/** Sends a tap until the TV names its fate: the same id each time, so that the TV takes it once however many copies
 * arrive. {pushed, fate}, with no fate where the TV does not name one. */
async function sendUntilNamed(op, round) {
    const sent = { id: `${pageName}${++tapsSent}`, op: String(op), round };
    rememberOwnTap(sent.id);
    told.add(sent.id);
    for (;;) {
        const { pushed, fate } = await sendTap(op, round, sent.id);
        if (isFateOf(fate, sent)) return { pushed, fate };
        if (!fate && pushed !== "lost") return { pushed, fate: null };
        // No answer, or one about another tap: this one may yet be on its way, or lost. It is still being sent until
        // the TV says what it did.
        tapping.resending = true;
        show();
        const now = await askTvUntilHeard();
        learn(now);
        show();
        const named = now?.taps?.find((t) => isFateOf(t, sent));
        if (named || !Array.isArray(now?.taps)) return { pushed, fate: named ?? null };
        await sleep(RESEND_MS);
    }
}

/** One tap at a time. The verdict is the fate that the TV gives the tap; from a TV that names none, it waits for a
 * "/state" asked after the push, however many requests that takes. */
async function tap(button, op) {
    if (tapping || button.disabled || (!tv && tvSays())) return;
    const then = tv ?? {};
    tapping = { button, game: then.game, round: then.round, taken: then.taken, resending: false };
    outcome = null;
    mark(button);
    show();
    const { pushed, fate } = Array.isArray(then.taps)
        ? await sendUntilNamed(op, shownRound ?? then.round)
        : { pushed: await sendOp(op), fate: null };
    const now = await askTvUntilHeard();
    learn(now);
    if (fate) {
        const taken = fate.fate === "taken";
        outcome = taken ? { state: "sent", text: "", button } : { state: "refused", text: notUsed(fate, now, then) };
    } else if (!now?.turn) {
        // A TV, or a game, that does not say what it is doing: every tap that arrives is taken, as far as anyone can
        // tell.
        outcome = { state: pushed === "ok" ? "sent" : "failed", text: "", button };
    } else if (now.game === then.game && now.taken > then.taken) {
        outcome = { state: "sent", text: "", button };
    } else if (pushed === "lost") {
        outcome = { state: "failed", text: "" };
    } else {
        outcome = { state: "refused", text: refusal(now, then) };
    }
    if (now) Object.assign(outcome, { game: now.game, round: now.round, taken: now.taken, turn: now.turn });
    outcome.at = performance.now();
    tapping = null;
    show();
}

/** Whether the outcome of the last tap is still news: the TV does what it did right after it. A push is a new round,
 * and so clears it. */
function outcomeHolds() {
    if (!outcome) return false;
    if (!tv) return true;
    if (tv.game !== outcome.game || tv.round !== outcome.round || tv.taken !== outcome.taken) return false;
    // A tap that was taken stays said while the child answers it, however soon the TV moved on to the child.
    if (outcome.state === "sent") return tv.turn === outcome.turn || tv.turn === "child";
    // One that was not says so for a while; where the TV does not wait for the parent, its own state says the rest.
    return tv.turn === outcome.turn && (tv.turn === "parent" || performance.now() < outcome.at + NOT_USED_MS);
}

/** What the page shows from the TV's state alone. */
function ownState() {
    if (!tv) return board.children.length ? "turn" : "waiting";
    if (!CHOICE_PAGES.includes(tv.page)) return "elsewhere";
    if (tv.turn === "over") return "over";
    if (tv.paused) return "paused";
    if (tv.turn === "parent" || !tv.turn) return board.children.length ? "turn" : "waiting";
    return ["alone", "pairing", "child"].includes(tv.turn) ? tv.turn : "waiting";
}

/** The state to show, and its line when it is not the state's own. */
function verdict() {
    if (tapping) return [tapping.resending ? "resending" : "sending", ""];
    if (!outcomeHolds()) outcome = null;
    const own = ownState();
    if (["elsewhere", "over", "paused"].includes(own)) return [own, ""];
    if (outcome && outcome.state !== "sent") return [outcome.state, outcome.text];
    // In a game where the parent answers, what the TV judged, until the next tap is taken.
    if (typeof tv?.right === "boolean" && ["turn", "child"].includes(own)) {
        const next = own === "turn" ? "轮到你啦，再点一个吧！" : message("child");
        return [tv.right ? "right" : "wrong", `${message(tv.right ? "right" : "wrong")}\n${next}`];
    }
    if (outcome && !outcome.recalled) return [outcome.state, outcome.text];
    return [own, ""];
}

function show() {
    const [state, text] = verdict();
    // The other phone's pick is marked as such, and never as this one's.
    mark(tapping?.button ?? (outcome?.state === "sent" ? outcome.button : null), theirPick());
    showState(state, text);
    const shown = shownState();
    // The buttons take a tap only while the TV waits for the parent, or where the TV does not say.
    const live = !tapping && (tv?.turn ? tv.turn === "parent" && !tv.paused : true);
    const quiet = ["over", "offline", "elsewhere", "paused", "sending", "resending"].includes(shown);
    for (const button of board.children) button.disabled = !live || quiet;
    action.hidden = !["pairing", "elsewhere"].includes(shown);
    action.textContent = shown === "elsewhere" ? "打开新游戏" : "加入，一起玩";
}

action.addEventListener("click", async () => {
    if (shownState() === "elsewhere") return location.assign("/");
    action.disabled = true;
    await join();
    action.disabled = false;
});

function showChoices(text, round = null) {
    const choices = readChoices(text);
    if (!choices) return;
    // Every push is a new round, although the buttons may be the same.
    if (round !== shownRound) outcome = null;
    shownRound = round;
    // Buttons that stay the same are not rebuilt under the parent's thumb.
    if (text === shownText) return;
    shownText = text;
    const kind = choices.style === "pad" ? "pad" : "other";
    title.textContent = TITLES[kind];
    document.title = `${TITLES[kind]} · 小小算术`;
    board.dataset.style = choices.style;
    board.replaceChildren(...choices.buttons.map(makeButton));
    nameThePictures(choices.buttons, text);
}

async function follow() {
    for await (const poll of polls({ withTv: true })) {
        if (poll.tv) {
            learn(poll.tv);
        } else if (!tvSays()) {
            // Where the TV does not say, the pushed texts are all there is.
            for (const text of poll.texts) showChoices(text, (shownRound ?? 0) + 1);
        }
        show();
    }
}

follow();
