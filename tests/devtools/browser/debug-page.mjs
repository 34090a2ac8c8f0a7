// Drives the debug page in headless Chromium through chromedriver: node debug-page.mjs PAGE_URL SHOTS_FOLDER
import { spawn } from "node:child_process";
import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [pageUrl, shots] = process.argv.slice(2);
const driverPort = 9515 + Math.floor(Math.random() * 2000);
const profile = mkdtempSync(join(tmpdir(), "debug-page-"));
const driver = spawn("/usr/bin/chromedriver", [`--port=${driverPort}`], { stdio: "ignore" });
const base = `http://127.0.0.1:${driverPort}`;
let session = null;

async function call(method, path, body) {
    const response = await fetch(`${base}${path}`, {
        method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const s = path => `/session/${session}${path}`;
const script = (code, ...args) => call("POST", s("/execute/sync"), { script: code, args });
const pageText = () => script("return document.body.innerText");

async function waitFor(what, test) {
    for (let i = 0; i < 300; ++i) {
        if (await test()) return;
        await sleep(100);
    }
    throw new Error(`Timed out waiting for ${what}; the page says:\n${await pageText()}`);
}
// What the fields hold, which the page's text leaves out.
const fieldValues = () => script("return [...document.querySelectorAll('textarea, input')].map(e => e.value).join('\\n')");
const waitForValue = text => waitFor(`a field with "${text}"`, async () => (await fieldValues()).includes(text));
const waitForText = text => waitFor(`"${text}"`, async () => (await pageText()).includes(text));
async function find(css) {
    const found = await call("POST", s("/element"), { using: "css selector", value: css });
    return Object.values(found)[0];
}
async function findByText(css, text) {
    let element = null;
    await waitFor(`${css} "${text}"`, async () => {
        // The app may redraw the page between the search and the reading: a vanished element means search again.
        try {
            const all = await call("POST", s("/elements"), { using: "css selector", value: css });
            for (const each of all) {
                const id = Object.values(each)[0];
                if ((await call("GET", s(`/element/${id}/text`))).trim() === text) { element = id; return true; }
            }
        } catch (error) {
            if (!String(error.message).includes("stale element")) throw error;
        }
        return false;
    });
    return element;
}
// The app may redraw the page between finding an element and using it, which leaves the element found stale or, while
// the new one is laid out, not yet to be used: then it is found again.
async function retried(action) {
    for (let i = 0; ; ++i) {
        try {
            return await action();
        } catch (error) {
            const message = String(error.message);
            const passes = message.includes("stale element") || message.includes("element not interactable");
            if (i === 20 || !passes) throw error;
            await sleep(100);
        }
    }
}
const click = id => call("POST", s(`/element/${id}/click`), {});
const clickByText = (css, text) => retried(async () => click(await findByText(css, text)));
async function findField(label) {
    let element = null;
    await waitFor(`the field "${label}"`, async () => {
        const found = await call("POST", s("/elements"), {
            using: "xpath", value: `//label[starts-with(normalize-space(.), ${JSON.stringify(label)})]/*[1]`,
        });
        if (found.length) element = Object.values(found[0])[0];
        return found.length > 0;
    });
    return element;
}
const typeInto = (label, text) => retried(async () => type(await findField(label), text));

// A select by its label: the options that can be chosen, and the one it shows chosen.
const selectOf = label => script(`const s = [...document.querySelectorAll("label")]
    .find(l => l.firstChild && l.firstChild.nodeType === 3 && l.firstChild.textContent.trim() === arguments[0])
    ?.querySelector("select");
    return s ? { options: [...s.options].filter(o => !o.disabled).map(o => o.text),
                 shown: s.selectedIndex >= 0 ? s.options[s.selectedIndex].text : "" } : null;`, label);
// Chooses an option as a person does: a click on it, which tells the page of a change only when it is another one.
async function choose(label, text) {
    await retried(async () => {
        const found = await call("POST", s("/elements"), {
            using: "xpath",
            value: `//label[normalize-space(text()[1])=${JSON.stringify(label)}]/select/option[normalize-space(.)=${JSON.stringify(text)}]`,
        });
        if (!found.length) throw new Error(`stale element: no option "${text}" in "${label}"`);
        await click(Object.values(found[0])[0]);
    });
}
// Chooses each option of the select in turn by clicking it, and last the one it showed at first again: each choice
// must reach the app, which draws the page anew showing it chosen (and what `shows` waits for).
async function chooseEvery(label, shows = async () => {}) {
    await waitFor(`the select "${label}"`, async () => (await selectOf(label)) !== null);
    const { options, shown } = await selectOf(label);
    const order = options.includes(shown) ? [...options.filter(o => o !== shown), shown] : options;
    if (order.length < 2 && options.includes(shown)) throw new Error(`"${label}" offers nothing else to choose`);
    for (const text of order) {
        const before = await script("return frameId");
        await choose(label, text);
        await waitFor(`"${text}" chosen in "${label}"`, async () =>
            (await script("return frameId")) !== before && (await selectOf(label))?.shown === text);
        await shows(text);
    }
}
async function type(id, text) {
    // Select all and type over it, then tab away, which finishes the field. (Clearing would finish it at once.)
    await call("POST", s(`/element/${id}/value`), { text: "\uE009a\uE009" + text + "\uE004" });
}
async function shot(name) {
    const png = await call("GET", s("/screenshot"));
    writeFileSync(join(shots, `${name}.png`), Buffer.from(png, "base64"));
}

async function main() {
    await waitFor("chromedriver", async () => { try { await call("GET", "/status"); return true; } catch { return false; } });
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--window-size=1100,800"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const created = await call("POST", "/session", {
        capabilities: { alwaysMatch: { "goog:chromeOptions": { binary: "/usr/bin/chromium", args } } },
    });
    session = created.sessionId;

    // Without its token the page does not open; a page of another origin can neither frame it nor reach its socket,
    // even knowing the token.
    const address = new URL(pageUrl);
    const withoutToken = new URL(address);
    withoutToken.search = "";
    await call("POST", s("/url"), { url: withoutToken.href });
    await waitForText("This page needs its token");
    const socketUrl = `ws://${address.host}/?token=${address.searchParams.get("token")}`;
    const framing = `<iframe id="f" src="${pageUrl}" width="600" height="300"></iframe>`;
    await call("POST", s("/url"), { url: "data:text/html;charset=utf-8," + encodeURIComponent(framing) });
    const reached = await call("POST", s("/execute/async"), {
        script: `const done = arguments[arguments.length - 1]; const socket = new WebSocket(arguments[0]);
                 socket.onopen = () => done("opened"); socket.onclose = () => done("refused");`,
        args: [socketUrl],
    });
    if (reached !== "refused") throw new Error(`A page of another origin reached the socket: ${reached}`);
    await sleep(1000);
    await call("POST", s("/frame"), { id: 0 });
    const framed = await pageText();
    if (framed.includes("App information") || framed.includes("Connecting")) {
        throw new Error(`The page drew in a frame of another origin: ${framed}`);
    }
    await call("POST", s("/frame"), { id: null });
    await shot("0-framed");

    await call("POST", s("/url"), { url: pageUrl });

    // The sidebar is there before the page has sent any event.
    await waitForText("App information");
    await waitForText("Controls");
    await shot("0-sidebar");

    await clickByText(".sidebar a", "App information");
    await waitForText("Version ");
    await type(await find("input"), "eggs");
    await waitForText("Note: eggs");
    await clickByText("button", "Say hello");
    await waitForText("the note is \"eggs\"");
    await clickByText("button", "Ask");
    await waitForText("Shall the answer be yes?");
    await shot("1-question");
    await click(await find("#query-yes"));
    await waitForText("Answer: yes");
    await clickByText("button", "Fail");
    await waitForText("A failure on purpose");
    await shot("1-app-information");

    await clickByText(".sidebar a", "Controls");
    await waitForText("Colour: red, count: 0");
    if ((await selectOf("Colour")).shown !== "Red") throw new Error(`The colour shows ${(await selectOf("Colour")).shown}`);
    await chooseEvery("Colour", colour => waitForText(`Colour: ${colour.toLowerCase()},`));
    await choose("Colour", "Blue");
    await waitForText("Colour: blue");
    await type(await find("input[type='number']"), "5");
    await waitForText("count: 5");
    await clickByText("button", "Add one");
    await waitForText("count: 6");
    await type(await find("textarea"), "three hens");
    await waitForText("words: three hens");
    // Typing survives an answer that comes before the field is finished, and keeps its focus.
    await retried(async () => call("POST", s(`/element/${await find("textarea")}/value`), { text: "\uE009a\uE009half typed" }));
    await script("[...document.querySelectorAll('button')].find(b => b.textContent === 'Add one').onclick()");
    await waitForText("count: 7");
    const typing = await script("const a = document.activeElement; return a.tagName + ':' + a.value");
    if (typing !== "TEXTAREA:half typed") throw new Error(`Typing did not survive the answer: ${typing}`);
    await retried(async () => call("POST", s(`/element/${await find("textarea")}/value`), { text: "\uE004" }));
    await waitForText("words: half typed");
    await clickByText(".tabs span", "Layout");
    await waitForText("Tab 1");
    const marked = await script("return document.querySelector('.tabs span.active').textContent");
    if (marked !== "Layout") throw new Error(`The tab chosen is not marked: ${marked}`);
    const sidebarMark = await script("return document.querySelector('.sidebar a.active').textContent");
    if (sidebarMark !== "Controls") throw new Error(`The sidebar marks ${sidebarMark}`);
    await waitForText("Tab 1");
    await waitForText("Counting call - success data:7");
    await shot("2-controls");

    // The pages that try the framework: each is drawn, and the buttons that only ask or show are pressed.
    await clickByText(".sidebar a", "应用信息");
    await waitForText("BasisInfo");
    await clickByText("button", "Query");
    await waitForText("Msg");
    await click(await find("#query-yes"));
    await waitForText("Query result: True");
    await shot("3-identity");

    await clickByText(".sidebar a", "原生功能API");
    await clickByText("button", "IOS isSandboxEnv");
    await waitForText("Is Sandbox/TestFlight: False");
    await shot("4-native");

    await clickByText(".sidebar a", "网络状态");
    await waitForText("DNS结果: None");
    await shot("5-network");

    // The runtime configuration kept from an earlier run: its modules, their items and the parameters to add are
    // chosen one after the other.
    await clickByText(".sidebar a", "运行时配置v2");
    await waitForText("CfgItem 为空");
    await clickByText("button", "初始化运行时配置");
    await waitForValue('"lobby"');
    await chooseEvery("查询模块名", () => waitForText("ConfigModule: [Zuv.Service.ConfigModule]"));
    // The module's choice reaches the app on a later frame and empties the item chosen: the items are chosen only
    // once the page has been drawn anew with it.
    if ((await selectOf("查询模块名"))?.shown !== "lobby") {
        const before = await script("return frameId");
        await choose("查询模块名", "lobby");
        await waitFor('"lobby" chosen in "查询模块名"', async () =>
            (await script("return frameId")) !== before && (await selectOf("查询模块名"))?.shown === "lobby");
    }
    await chooseEvery("查询配置项", item => waitForValue(item === "banner" ? "spring" : "dark"));
    await chooseEvery("添加新的内置变量");
    await clickByText("button", "查询值");
    await waitForValue("dark");
    await shot("6-runtime-configuration");

    await clickByText(".sidebar a", "公告");
    await clickByText("button", "初始化");
    // The runtime configuration runs by now, which the notices need.
    await waitForText("初始化结果 - success");
    await shot("7-notices");

    for (const [name, text, picture] of [["统计模块", "Log Transaction", "8-analytics"],
                                         ["错误处理", "Throw Exception", "9-errors"],
                                         ["Android动态权限申请", "", "10-permissions"]]) {
        await clickByText(".sidebar a", name);
        if (text) await waitForText(text); else await sleep(300);
        await shot(picture);
    }

    // Purchases: a product is added to the list, the module started with it, and the product bought before anybody signed
    // in; the direct path names the empty sku.
    await clickByText(".sidebar a", "内购");
    await waitForText("GooglePlay购买物品 结果");
    await clickByText("button", "GooglePlay购买物品");
    await waitForText("sku is empty");
    await typeInto("sku", "hen.coins.60");
    await typeInto("desc", "60 coins");
    await typeInto("price", "6");
    await clickByText("button", "添加");
    await waitForText("hen.coins.60 desc:60 coins price:6 currency:CNY");
    await typeInto("sku", "hen.coins.300");
    await typeInto("desc", "300 coins");
    await typeInto("price", "25");
    await clickByText("button", "添加");
    await waitForText("hen.coins.300 desc:300 coins price:25 currency:CNY");
    await clickByText("button", "初始化");
    await waitForText("ItemSKU: hen.coins.300");  // The newest product stands first.
    await chooseEvery("物品SKU", product => waitForText(`ItemSKU: ${product.split("=")[0]}`));
    await clickByText("button", "购买物品");
    await waitForValue('"Result": "Failed:userid is empty or null."');
    await clickByText("button", "GooglePlay模拟丢单: False");
    await waitForText("GooglePlay模拟丢单: True");
    await shot("11-purchases");
    // The direct path with a sku: henhouse-dev has no store for the module.
    await clickByText("button", "GooglePlay购买物品");
    await waitForText("sdk not inited");
    await script("window.scrollTo(0, document.body.scrollHeight);");
    await shot("11-purchases-direct");

    // Signing in: the device is the one provider of a desktop; without an account service its sign-in fails.
    await clickByText(".sidebar a", "账号登录");
    await clickByText("button", "初始化登录模块");
    await waitForText("当前选择的SDK: DeviceLoginSDKInfo");
    // The select shows the provider that the app holds, and each of the others can be chosen, and it again.
    const providers = await selectOf("SDK");
    if (providers.shown !== "DeviceLoginSDKInfo") throw new Error(`The select shows ${providers.shown}`);
    await chooseEvery("SDK", name => waitForText(`当前选择的SDK: ${name}`));
    await clickByText("button", "SDK登录Login DeviceLoginSDKInfo");
    await waitForValue("SDKToken:  andr****");
    await clickByText("button", "Device登录");
    await waitForText("Sign失败");
    await shot("12-sign-in");

    // The text-message card drives the desktop's stand-in, which asks for the number and cannot send to it.
    await choose("SDK", "SMSLoginSDKInfo");
    await waitForText("当前选择的SDK: SMSLoginSDKInfo");
    await typeInto("手机号码", "13800000000");
    await clickByText("button", "拉起短信");
    await waitForValue("8401 The sign-in was refused.");
    await shot("12-sign-in-sms");
}

try {
    await main();
    console.log("The debug page drew every page and the app answered every event");
} catch (error) {
    console.error(error.message);
    process.exitCode = 1;
} finally {
    if (session) await call("DELETE", `/session/${session}`).catch(() => {});
    driver.kill();
    rmSync(profile, { recursive: true, force: true });
}
