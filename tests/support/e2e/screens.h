#pragma once

#include <string>

namespace vexlin::test_support {

// Rows of the program's screens as the terminal shows them, trailing blanks
// removed.
inline const std::string titlePromptRow = "Press <ENTER> to start?";
inline const std::string instructionPromptRow = "          Press <ENTER> to begin?";
inline const std::string menuPromptRow = std::string(24, ' ') + "Enter # of Option you want ?";
inline const std::string titleRow = std::string(32, ' ') + "Vexlin V 1.0";
inline constexpr int titlePromptLine = 24;
inline constexpr int menuPromptLine = 23;

}  // namespace vexlin::test_support
