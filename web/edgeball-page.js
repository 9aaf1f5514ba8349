// The page around the game: the 1080 x 1920 screen letterboxed into the viewport at the
// device's pixel density, the phone keyboard for name entry, sound on the first tap, and the
// profile saved when the page is hidden or left.
"use strict";
(function () {
  const kWidth = 1080, kHeight = 1920;
  const canvas = document.getElementById("canvas");
  const keyboard = document.getElementById("keyboard");
  const status = document.getElementById("status");
  const page = { firstFrameMs: null, typing: false, saves: 0 };
  window.edgeballPage = page;

  // The largest rectangle of the game's shape that fits the viewport, centred. SDL reads the
  // canvas's CSS size on resize and multiplies it by devicePixelRatio for the drawing buffer.
  function fit() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const scale = Math.min(vw / kWidth, vh / kHeight);
    const w = Math.floor(kWidth * scale), h = Math.floor(kHeight * scale);
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.left = Math.floor((vw - w) / 2) + "px";
    canvas.style.top = Math.floor((vh - h) / 2) + "px";
  }
  fit();
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);

  // Sound may start only after a gesture; portrait is held where the browser allows it.
  let unlocked = false;
  function firstGesture() {
    if (unlocked) return;
    unlocked = true;
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume();
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
  }

  // A text field of the game has the focus: the hidden input takes it, which brings up a
  // phone's keyboard (on a later tap where the browser wants the focus inside a gesture).
  function focusKeyboard() {
    if (!page.typing) return;
    keyboard.value = "";
    keyboard.focus({ preventScroll: true });
  }
  for (const type of ["pointerdown", "touchend", "mousedown", "keydown"]) {
    window.addEventListener(type, firstGesture, { capture: true });
  }
  canvas.addEventListener("touchend", () => setTimeout(focusKeyboard, 0));
  canvas.addEventListener("pointerup", () => setTimeout(focusKeyboard, 50));

  // Phone keyboards send edits instead of key presses; desktop keys reach the game directly
  // (it takes the presses and stops them being typed into this field).
  let composing = false;
  keyboard.addEventListener("compositionstart", () => { composing = true; });
  keyboard.addEventListener("compositionend", (e) => {
    composing = false;
    if (e.data) Module.ccall("edgeball_text", null, ["string"], [e.data]);
    keyboard.value = "";
  });
  keyboard.addEventListener("input", (e) => {
    if (composing || e.isComposing) return;
    if (e.inputType && e.inputType.startsWith("delete")) Module.ccall("edgeball_key", null, ["number"], [0]);
    else if (e.data) Module.ccall("edgeball_text", null, ["string"], [e.data]);
    keyboard.value = "";
  });
  keyboard.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && e.keyCode === 229) Module.ccall("edgeball_key", null, ["number"], [1]);
  });

  function hidden() {
    if (window.Module && Module.calledRun) Module.ccall("edgeball_page_hidden", null, [], []);
  }
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") hidden(); });
  window.addEventListener("pagehide", hidden);

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (page.firstFrameMs === null) status.textContent = text ? "Loading…" : ""; },
    onFirstFrame: () => {
      page.firstFrameMs = performance.now();   // since the navigation started
      status.textContent = "";
      console.log("edgeball: first frame " + Math.round(page.firstFrameMs) + " ms after the page load");
    },
    onTyping: (typing) => {
      page.typing = typing;
      if (typing) focusKeyboard(); else keyboard.blur();
    },
    onProfileSaved: () => { page.saves += 1; },
  };
})();
