// Intrusive reference counting (RefBase, IRefPtr) and counted holders for plain objects and
// arrays (RefPtr, RefAry). Counts change atomically, so pointer copies may be made and dropped
// on any thread; a single pointer variable shared by threads still needs its owner's lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase&) : mCount(0) {}
    RefBase& operator=(const RefBase&) { return *this; }
    virtual ~RefBase() = default;

    int32_t AddRef() { return mCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Only the caller that brings the count to 0 deletes the object.
    int32_t Release()
    {
        const int32_t now = mCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (now == 0) delete this;
        return now;
    }

    int32_t RefCount() const { return mCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> mCount{0};
};

// Holds one reference to a RefBase-derived object (or none).
template <class T>
class IRefPtr {
public:
    IRefPtr(T* p = nullptr) : mPtr(p) { if (mPtr) mPtr->AddRef(); }
    IRefPtr(const IRefPtr& other) : mPtr(other.mPtr) { if (mPtr) mPtr->AddRef(); }
    IRefPtr(IRefPtr&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    IRefPtr(const IRefPtr<U>& other) : mPtr(other.get()) { if (mPtr) mPtr->AddRef(); }
    virtual ~IRefPtr() { if (mPtr) mPtr->Release(); }

    // The new target is referenced before the old one is released, so `node = node->next`
    // keeps the next object alive while the current one goes.
    IRefPtr& operator=(const IRefPtr& other) { Reset(other.mPtr); return *this; }
    IRefPtr& operator=(IRefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(mPtr, std::exchange(other.mPtr, nullptr));
            if (old) old->Release();
        }
        return *this;
    }
    IRefPtr& operator=(T* p) { Reset(p); return *this; }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    bool operator==(const IRefPtr& other) const { return mPtr == other.mPtr; }

private:
    void Reset(T* p)
    {
        if (p == mPtr) return;
        if (p) p->AddRef();
        T* old = std::exchange(mPtr, p);
        if (old) old->Release();
    }

    T* mPtr;
};

namespace refptr_detail {

// The counted holder behind RefPtr and RefAry; it deletes the held object or array with the
// last reference.
template <class T, bool IsArray>
class Adapter : public RefBase {
public:
    explicit Adapter(T* p) : mObject(p) {}
    ~Adapter() override
    {
        if constexpr (IsArray) delete[] mObject;
        else delete mObject;
    }
    T* mObject;
};

template <class T, bool IsArray>
class CountedHolder {
public:
    using AdapterType = Adapter<T, IsArray>;

    CountedHolder(T* p = nullptr) : mAdapter(new AdapterType(p)) { mAdapter->AddRef(); }
    CountedHolder(const CountedHolder& other) : mAdapter(other.mAdapter) { if (mAdapter) mAdapter->AddRef(); }
    CountedHolder(CountedHolder&& other) noexcept : mAdapter(std::exchange(other.mAdapter, nullptr)) {}
    ~CountedHolder() { if (mAdapter) mAdapter->Release(); }

    CountedHolder& operator=(const CountedHolder& other)
    {
        if (other.mAdapter == mAdapter) return *this;
        if (other.mAdapter) other.mAdapter->AddRef();
        AdapterType* old = std::exchange(mAdapter, other.mAdapter);
        if (old) old->Release();
        return *this;
    }
    CountedHolder& operator=(CountedHolder&& other) noexcept
    {
        if (this != &other) {
            AdapterType* old = std::exchange(mAdapter, std::exchange(other.mAdapter, nullptr));
            if (old) old->Release();
        }
        return *this;
    }

    T* get() const { return mAdapter ? mAdapter->mObject : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Number of holders sharing the object (0 for a moved-from holder).
    int32_t UseCount() const { return mAdapter ? mAdapter->RefCount() : 0; }

protected:
    AdapterType* mAdapter;
};

} // namespace refptr_detail

// Shares a plain heap object; the last copy deletes it.
template <class T>
class RefPtr : public refptr_detail::CountedHolder<T, false> {
public:
    using refptr_detail::CountedHolder<T, false>::CountedHolder;
    T* operator->() const { return this->get(); }
    T& operator*() const { return *this->get(); }
};

// Shares a heap array made with new[]; the last copy deletes it with delete[].
template <class T>
class RefAry : public refptr_detail::CountedHolder<T, true> {
public:
    using refptr_detail::CountedHolder<T, true>::CountedHolder;
    T& operator[](size_t i) const { return this->get()[i]; }
};
