// Strokes a finger draws on the writing page's paper, shared by the scripts that play a parent's phone.

/** Draws `strokes` upright lines side by side on the paper. */
async function draw(page, strokes) {
  const paper = await page.locator('#paper').boundingBox();
  for (let i = 1; i <= strokes; i++) {
    await page.mouse.move(paper.x + 60 * i, paper.y + 50);
    await page.mouse.down();
    await page.mouse.move(paper.x + 60 * i, paper.y + 200, { steps: 4 });
    await page.mouse.up();
  }
}

module.exports = { draw };
