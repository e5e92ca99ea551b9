// OptionalPart: an optional text or list of an object, or of the record its readers fill, held in
// place instead of behind an allocation of its own. It reads like the owning pointer it stands
// for (null when absent; `*`, `->`, `get()`, `reset()`, comparison with nullptr) and takes one
// over, so that records may still be written with `NewText(...)`, `std::make_unique<...>(...)`
// or `nullptr`.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

template <class T>
class OptionalPart {
public:
    OptionalPart() = default;
    OptionalPart(std::nullptr_t) {}
    // Takes the owned part's value over; a null pointer gives an absent part.
    OptionalPart(std::unique_ptr<T>&& part)
    {
        if (part) mValue.emplace(std::move(*part));
    }
    OptionalPart(const OptionalPart&) = default;
    // A part moved from is absent afterwards, as a moved-from owning pointer is null.
    OptionalPart(OptionalPart&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        if (other.mValue) {
            mValue.emplace(std::move(*other.mValue));
            other.mValue.reset();
        }
    }
    OptionalPart& operator=(const OptionalPart&) = default;
    OptionalPart& operator=(OptionalPart&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        if (this != &other) {
            if (other.mValue) {
                mValue.emplace(std::move(*other.mValue));
                other.mValue.reset();
            } else {
                mValue.reset();
            }
        }
        return *this;
    }
    OptionalPart& operator=(std::nullptr_t)
    {
        mValue.reset();
        return *this;
    }
    OptionalPart& operator=(std::unique_ptr<T>&& part)
    {
        if (part) {
            mValue.emplace(std::move(*part));
        } else {
            mValue.reset();
        }
        return *this;
    }

    // The part built in place from the arguments, replacing any.
    template <class... Args>
    T& emplace(Args&&... args)
    {
        return mValue.emplace(std::forward<Args>(args)...);
    }
    void reset() { mValue.reset(); }
    // A copy of the value, or absent for null.
    void Assign(const T* value)
    {
        if (value) {
            mValue.emplace(*value);
        } else {
            mValue.reset();
        }
    }

    explicit operator bool() const { return mValue.has_value(); }
    T* get() { return mValue ? &*mValue : nullptr; }
    const T* get() const { return mValue ? &*mValue : nullptr; }
    T& operator*() { return *mValue; }
    const T& operator*() const { return *mValue; }
    T* operator->() { return &*mValue; }
    const T* operator->() const { return &*mValue; }

    // The part moved into an owning pointer of its own (null when absent), for code that takes it
    // over as one; the part is absent afterwards.
    operator std::unique_ptr<T>() &&
    {
        if (!mValue) return nullptr;
        auto part = std::make_unique<T>(std::move(*mValue));
        mValue.reset();
        return part;
    }

    friend bool operator==(const OptionalPart& part, std::nullptr_t) { return !part.mValue; }

private:
    std::optional<T> mValue;
};
