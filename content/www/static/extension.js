// The extension page: the TV sends a unit's number, and the phone shows something to try at home.
import { ACTIVITIES } from "./activities.js";
import { element, pushedTexts, showState } from "./phone.js";

function show(number, { unit, name, needs, steps, ask, tip }) {
    const texts = { unit: `第 ${number} 单元 · ${unit}`, name, needs: `准备：${needs}`, ask, tip };
    for (const [id, text] of Object.entries(texts)) document.getElementById(id).textContent = text;
    document.getElementById("steps").replaceChildren(...steps.map((step) => element("li", step)));
    document.getElementById("activity").hidden = false;
    showState("ready");
}

// Polling ends with the number: the TV soon moves on, and the parent keeps reading.
async function awaitUnit() {
    for await (const text of pushedTexts()) {
        const number = Number(text);
        if (ACTIVITIES[number - 1]) return show(number, ACTIVITIES[number - 1]);
    }
}

awaitUnit();
