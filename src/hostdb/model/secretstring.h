// SecretString: a text that must never reach a log, a message or a file (decoded passwords, the
// application key). Its bytes are wiped when it is destroyed or overwritten, and it has no print
// or stream operator and no conversion to the other string types: a reader asks for the bytes
// explicitly with Reveal.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

class SecretString {
public:
    SecretString() = default;
    explicit SecretString(std::string_view text);
    SecretString(const SecretString& other);
    SecretString(SecretString&& other) noexcept;
    SecretString& operator=(const SecretString& other);
    SecretString& operator=(SecretString&& other) noexcept;
    ~SecretString();

    // The bytes, for the one consumer that needs them; never print or store the view.
    std::string_view Reveal() const { return {mBytes.get(), mSize}; }
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    // Wipes and drops the bytes.
    void Clear();

    bool operator==(const SecretString& other) const { return Reveal() == other.Reveal(); }

private:
    std::unique_ptr<char[]> mBytes;
    size_t mSize = 0;
};
