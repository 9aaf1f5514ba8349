#pragma once
// One spelling per contract name. A manager lists its bindable operations and its dumped
// fields once, in an EDGEBALL_CONTRACT block next to its members:
//
//     EDGEBALL_CONTRACT(TrainingManager) {
//         EDGEBALL_OPERATION(CostUpdate);              // "TrainingManager.CostUpdate"
//         EDGEBALL_OPERATION_IF(SelectTraining, IsKindOpen);
//         EDGEBALL_FIELD(lvExp);                       // dump key "TrainingManager.lvExp"
//         EDGEBALL_FIELD_AS(levels, owner.lvExp.size());   // a value of no member
//     }
//
// and its constructor calls RegisterContract(*this). The operation bindings and the dump
// are both made from that list, so a renamed member renames its operation and its key, and
// a misspelt one fails to build. Fields are written through FieldVisitor, which knows
// nothing of the dump's format.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace edgeball {

class Node;

// Receives the fields of objects: Field() or Each() opens a value, the calls after it fill it.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // The next value is the field `name` of the current object.
    virtual void Field(std::string_view name) = 0;
    // The next value is appended to the list `name` that every object of the type shares.
    virtual void Each(std::string_view name) = 0;
    virtual void Bool(bool value) = 0;
    virtual void Int(std::int64_t value) = 0;
    virtual void Number(double value) = 0;
    virtual void Text(std::string_view value) = 0;
    virtual void BeginList() = 0;
    virtual void EndList() = 0;
};

// Readers of screen objects for fields that hold one.
std::string DumpText(const Node* node);     // the text it shows, "" for none
std::string DumpSprite(const Node* node);   // the sprite of its image or renderer, "" for none
bool DumpShown(const Node* node);           // shown itself (its parents aside)
template <std::size_t N>
std::vector<std::string> DumpText(const std::array<Node*, N>& nodes) {
    std::vector<std::string> texts;
    for (const Node* node : nodes) texts.push_back(DumpText(node));
    return texts;
}
template <std::size_t N>
std::vector<std::string> DumpSprite(const std::array<Node*, N>& nodes) {
    std::vector<std::string> sprites;
    for (const Node* node : nodes) sprites.push_back(DumpSprite(node));
    return sprites;
}

namespace contract_detail {

template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;
template <class T>
concept List = std::ranges::input_range<const T> && !TextLike<T>;
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

void WriteColor(FieldVisitor& out, const Color& colour);

}  // namespace contract_detail

// Writes one value: numbers, texts, enums as their integer, points as [x, y], colours as
// [r, g, b, a] out of 255, and lists of these.
template <class T>
void WriteValue(FieldVisitor& out, const T& value) {
    using namespace contract_detail;
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.Int(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        out.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Number(static_cast<double>(value));
    } else if constexpr (TextLike<T>) {
        out.Text(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Vec2>) {
        out.BeginList();
        out.Number(static_cast<double>(value.x));
        out.Number(static_cast<double>(value.y));
        out.EndList();
    } else if constexpr (std::is_same_v<T, Color>) {
        WriteColor(out, value);
    } else {
        static_assert(List<T>, "a dumped field is a number, text, point, colour or a list of them");
        out.BeginList();
        for (const auto& element : value) WriteValue(out, element);
        out.EndList();
    }
}

// Binds every declared operation of `owner` as "Type.name".
template <class T>
class OperationBinder {
public:
    explicit OperationBinder(T& bound) : owner(bound) {}

    template <class Fn>
    void Operation(std::string_view name, Fn fn) {
        T* self = &owner;
        Behaviour& behaviour = owner;
        behaviour.Bind(std::string(name), [self, fn](int argument) { Invoke(*self, fn, argument); });
    }
    // Runs `fn` only when `check` (a member answering bool, given the argument or not)
    // agrees; a `check` answering nothing is a step run first.
    template <class Fn, class Check>
    void Operation(std::string_view name, Fn fn, Check check) {
        T* self = &owner;
        Behaviour& behaviour = owner;
        behaviour.Bind(std::string(name), [self, fn, check](int argument) {
            if constexpr (std::is_void_v<decltype(Invoke(*self, check, argument))>) {
                Invoke(*self, check, argument);
                Invoke(*self, fn, argument);
            } else if (Invoke(*self, check, argument)) {
                Invoke(*self, fn, argument);
            }
        });
    }
    template <class Member>
    void Field(std::string_view, Member) {}
    template <class Member>
    void Each(std::string_view, Member) {}

private:
    template <class Fn>
    static decltype(auto) Invoke(T& self, Fn fn, int argument) {
        if constexpr (std::is_invocable_v<Fn, T&, int>) return std::invoke(fn, self, argument);
        else return std::invoke(fn, self);
    }

    T& owner;
};

// Writes every declared field of `owner` to a visitor.
template <class T>
class FieldLister {
public:
    FieldLister(const T& listed, FieldVisitor& visitor) : owner(listed), out(visitor) {}

    template <class... Any>
    void Operation(std::string_view, Any...) {}
    // `member` is a data member, a const member function or a reader taking the object.
    template <class Member>
    void Field(std::string_view name, Member member) {
        Write(name, std::invoke(member, owner), false);
    }
    template <class Member>
    void Each(std::string_view name, Member member) {
        Write(name, std::invoke(member, owner), true);
    }

private:
    template <class V>
    void Write(std::string_view name, const V& value, bool each) {
        if constexpr (contract_detail::IsOptional<V>::value) {
            if (value) Write(name, *value, each);  // absent while empty
        } else {
            if (each) out.Each(name);
            else out.Field(name);
            WriteValue(out, value);
        }
    }

    const T& owner;
    FieldVisitor& out;
};

// Binds the operations T declares and lets the dump list its fields. A duplicate that has
// already removed itself binds nothing, so it cannot take the live object's operations.
template <class T>
void RegisterContract(T& owner) {
    if (owner.dead) return;
    OperationBinder<T> binder(owner);
    T::Declare(binder);
    owner.describeFields = [](const Behaviour& object, FieldVisitor& out) {
        FieldLister<T> lister(static_cast<const T&>(object), out);
        T::Declare(lister);
    };
}

}  // namespace edgeball

// Opens the declaration of Type's operations and fields (public from here on).
#define EDGEBALL_CONTRACT(Type) \
public:                         \
    using ContractType = Type;  \
    template <class Contract>   \
    static void Declare(Contract& contract)

// An operation under the member function's own name, taking the call's integer or nothing.
#define EDGEBALL_OPERATION(member) contract.Operation(#member, &ContractType::member)
// The same, done only while the member `check` answers true.
#define EDGEBALL_OPERATION_IF(member, check) contract.Operation(#member, &ContractType::member, &ContractType::check)
// The same, after the member `step` has run.
#define EDGEBALL_OPERATION_AFTER(member, step) contract.Operation(#member, &ContractType::member, &ContractType::step)
// One overload of an overloaded member, by its signature, e.g. void().
#define EDGEBALL_OPERATION_OVERLOAD(member, ...) \
    contract.Operation(#member, static_cast<std::type_identity_t<__VA_ARGS__> ContractType::*>(&ContractType::member))
// An operation whose name is not the member that does it.
#define EDGEBALL_OPERATION_AS(name, member) contract.Operation(#name, &ContractType::member)
// A data member under its own name.
#define EDGEBALL_FIELD(member) contract.Field(#member, &ContractType::member)
// A member shown through a reader, e.g. DumpText for a screen object.
#define EDGEBALL_FIELD_READ(member, reader) \
    contract.Field(#member, [](const auto& owner) { return reader(owner.member); })
// A value that is no member of its own: the expression reads the object as `owner`.
#define EDGEBALL_FIELD_AS(name, ...) contract.Field(#name, [](const auto& owner) { return __VA_ARGS__; })
// For a type with many live objects: each appends its value to the list "Type.member".
#define EDGEBALL_FIELD_EACH(member) contract.Each(#member, &ContractType::member)
