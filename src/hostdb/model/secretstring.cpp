// The wiping text of passwords and keys.
#include "secretstring.h"

#include <cstring>
#include <utility>

SecretString::SecretString(std::string_view text)
{
    if (text.empty()) return;
    mBytes = std::make_unique<char[]>(text.size());
    std::memcpy(mBytes.get(), text.data(), text.size());
    mSize = text.size();
}

SecretString::SecretString(const SecretString& other) : SecretString(other.Reveal()) {}

SecretString::SecretString(SecretString&& other) noexcept
    : mBytes(std::move(other.mBytes)), mSize(std::exchange(other.mSize, 0))
{
}

SecretString& SecretString::operator=(const SecretString& other)
{
    if (this != &other) {
        SecretString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SecretString& SecretString::operator=(SecretString&& other) noexcept
{
    if (this != &other) {
        Clear();
        mBytes = std::move(other.mBytes);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

SecretString::~SecretString() { Clear(); }

void SecretString::Clear()
{
    // explicit_bzero is not removed by the optimiser as a store to memory about to be freed.
    if (mBytes) explicit_bzero(mBytes.get(), mSize);
    mBytes.reset();
    mSize = 0;
}
