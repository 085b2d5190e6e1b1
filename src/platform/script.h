// Scripts of input for headless and automated runs, and the recorder that writes them.
#pragma once

#include <string>
#include <vector>

// One frame's changes. A script line is one frame; "a; b" puts several changes in one frame;
// "wait N" lets N frames pass unchanged; "shot FILE" writes layer 0 without using a frame.
struct ScriptStep {
  enum Kind { kMouse, kDown, kUp, kKeyDown, kKeyUp, kText, kWait, kShot } kind;
  int a = 0, b = 0;      // mouse x y; button 0 left 1 right; key code; wait count
  std::string text;      // typed text, or the shot's file name
};
struct ScriptFrame {
  std::vector<ScriptStep> steps;
  int frames = 1;  // frames this line takes (wait N gives N, a lone shot 0)
  int line = 0;    // line number in the script, for messages
};

// Parses a script; on a bad line returns false with a message naming it.
bool parse_script(const std::string& text, std::vector<ScriptFrame>& frames,
                  std::string& message);
