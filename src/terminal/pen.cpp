/*
 * Builds the SGR sequences that change the terminal's colours and blinking. penParameters lists
 * the differences between two pens in the form the style's colour mode calls for; appendPenChange
 * runs it from the known pen and from the state after a reset, and sends the shorter result.
 */
#include "terminal/pen.h"

#include <cstdint>
#include <utility>

#include "terminal/control_sequences.h"

namespace vexlin {

namespace {

constexpr std::uint8_t ownColour = terminalOwnColours.foreground;

// The text palette counts blue as 1 and red as 4; ANSI colour numbers the other way round.
constexpr int ansiNumber[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Adds no leading semicolon, since SGR reads an empty parameter as 0, a reset.
void appendParameter(std::string& parameters, const std::string& parameter) {
  if (!parameters.empty()) parameters += ';';
  parameters += parameter;
}

std::string rgbParameter(int selector, int colour) {
  // Red is taken without a mask, so the table's values must fit in 24 bits: 0xAA5500 with selector
  // 38 gives "38;2;170;85;0".
  const std::uint32_t rgb = textColourRgb[colour];
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

bool isBright(const Colours& colours) {
  // The terminal's own colour is 0xFF and would pass for a bright one without the first test.
  return colours.foreground != ownColour && colours.foreground >= 8;
}

// The parameters that change each attribute `to` has and `from` lacks.
std::string penParameters(const TerminalStyle& style, const Colours& from, const Colours& to) {
  std::string parameters;
  const int foreground = to.foreground;
  const int background = to.background;
  switch (style.colour) {
    case TerminalStyle::ColourMode::none:
      break;
    case TerminalStyle::ColourMode::eightColours: {
      const bool wasBright = isBright(from);
      const bool bright = isBright(to);
      if (wasBright != bright) appendParameter(parameters, bright ? "1" : "22");
      // Some terminals brighten the colour itself when bold comes: it is
      // sent again when bold goes.
      if (from.foreground == ownColour || (from.foreground & 7) != (foreground & 7) ||
          (wasBright && !bright)) {
        appendParameter(parameters, std::to_string(30 + ansiNumber[foreground & 7]));
      }
      // The background indexes ansiNumber unmasked, so it has to be 0 to 7.
      if (from.background != background) {
        appendParameter(parameters, std::to_string(40 + ansiNumber[background]));
      }
      break;
    }
    case TerminalStyle::ColourMode::palette:
      if (from.foreground != foreground) {
        appendParameter(parameters,
                        std::to_string((foreground < 8 ? 30 : 90) + ansiNumber[foreground & 7]));
      }
      if (from.background != background) {
        appendParameter(parameters, std::to_string(40 + ansiNumber[background]));
      }
      break;
    case TerminalStyle::ColourMode::trueColour:
      if (from.foreground != foreground) appendParameter(parameters, rgbParameter(38, foreground));
      if (from.background != background) appendParameter(parameters, rgbParameter(48, background));
      break;
  }
  if (from.blink != to.blink) appendParameter(parameters, to.blink ? "5" : "25");
  return parameters;
}

}  // namespace

Colours afterReset(const TerminalStyle& style) {
  return style.colour == TerminalStyle::ColourMode::none ? noColours : terminalOwnColours;
}

void appendPenChange(std::string& out, const TerminalStyle& style,
                     const std::optional<Colours>& from, const Colours& to) {
  const std::string afterResetParameters = penParameters(style, afterReset(style), to);
  std::string parameters =
      afterResetParameters.empty() ? std::string("0") : "0;" + afterResetParameters;
  if (from) {
    std::string changes = penParameters(style, *from, to);
    // With eight colours, 12 on 1 to 7 on 0 is "22;37;40" as changes but "0;37;40" after a reset,
    // so the reset wins. A tie goes to the changes.
    if (changes.size() <= parameters.size()) parameters = std::move(changes);
  }
  out += controlSequenceIntroducer;
  out += parameters;
  out += 'm';
}

}  // namespace vexlin
