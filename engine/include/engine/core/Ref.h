#pragma once
// Intrusive reference counting with an autorelease pool drained after every frame.
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    // Hands the object to the pool: released once when the pool drains.
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

private:
    int refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();  // releases everything added so far

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;  // the other buffer: both keep their room
    bool isDraining_ = false;
};

// Keeps one reference for its lifetime.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    void reset(T* p = nullptr) { if (p) p->retain(); if (p_) p_->release(); p_ = p; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
