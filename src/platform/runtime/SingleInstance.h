#pragma once
// The class-wide reference of a manager, `T::instance`, for every manager the same way: the
// newest object of T becomes the instance, and the reference is cleared when that object is
// removed or freed. An older object still alive (a second world in a test) is simply no
// longer the instance; objects that survive scene loads are reused, not built twice.
namespace edgeball {

template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Whether this object is the class-wide instance.
    bool IsInstance() const { return holder == this; }

protected:
    // A manager passes its `this`: it is the instance from its construction on.
    explicit SingleInstance(T* self) { BecomeInstance(self); }
    // An object that becomes the instance later, by BecomeInstance (a profile object).
    SingleInstance() = default;
    ~SingleInstance() { LeaveInstance(); }

    void BecomeInstance(T* self) {
        instance = self;
        holder = this;
    }
    // Lets go of the reference (an object removed before it is freed).
    void LeaveInstance() {
        if (holder != this) return;
        holder = nullptr;
        instance = nullptr;
    }

private:
    // The base of the object `instance` points to, compared while that object is torn down.
    static inline const SingleInstance* holder = nullptr;
};

}  // namespace edgeball
