/*
 * Goes through the command once, character by character, starting a word at the first character
 * that is not a separator.
 */
#include "shell/app/command_words.h"

#include <utility>

std::vector<std::string> Shell_SplitCommand(std::string_view command) {
    std::vector<std::string> words;
    bool quoted = false;
    bool inWord = false;
    for (const char c : command) {
        if (!quoted && (c == ' ' || c == '\t')) {
            inWord = false;
            continue;
        }
        // A quote also starts a word, so "" gives an empty one, and a"b c"d gives the single word
        // ab cd.
        if (!std::exchange(inWord, true))
            words.emplace_back();
        if (c == '"')
            quoted = !quoted;
        else
            words.back() += c;
    }
    return quoted ? std::vector<std::string>{} : words;
}
