// TextPieceList: an ordered list of text pieces, the form in which a long text is written as
// several quoted strings and in which the reader collects them before joining them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TextPieceList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    // Appends one piece at the end.
    void Append(std::string piece) { mPieces.push_back(std::move(piece)); }
    void Append(std::string_view piece) { mPieces.emplace_back(piece); }

    size_t Entries() const { return mPieces.size(); }
    bool IsEmpty() const { return mPieces.empty(); }
    const std::string& At(size_t i) const { return mPieces.at(i); }
    void Clear() { mPieces.clear(); }

    const_iterator begin() const { return mPieces.begin(); }
    const_iterator end() const { return mPieces.end(); }

private:
    std::vector<std::string> mPieces;
};
