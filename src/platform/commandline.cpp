// Splitting of command lines.
#include "commandline.h"

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    size_t i = 0;
    while (i < commandLine.size()) {
        const char c = commandLine[i];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            size_t run = 0;
            while (i < commandLine.size() && commandLine[i] == '\\') ++run, ++i;
            const bool beforeQuote = i < commandLine.size() && commandLine[i] == '"';
            word.append(beforeQuote ? run / 2 : run, '\\');
            if (beforeQuote && run % 2 == 1) {
                word.push_back('"');
                ++i;
            }
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        else
            word.push_back(c);
        ++i;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}
