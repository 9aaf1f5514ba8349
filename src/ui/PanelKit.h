#pragma once
// What the lobby panels share when they refresh their screen objects: the button faces
// (a sprite name and the colour its placeholder shape shows), the bar colours, and small
// null-safe setters, since a scene may leave any screen object out.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Node.h"

namespace edgeball::panel {

struct ButtonFace {
    const char* sprite;
    Color color;
};

inline constexpr ButtonFace kBtnWhite{"BtnWhite", Color::Hex(0xF4F1EA)};
inline constexpr ButtonFace kBtnYellow{"BtnYellow", Color::Hex(0xFCC419)};
inline constexpr ButtonFace kBtnRed{"BtnRed", Color::Hex(0xE8776F)};
inline constexpr ButtonFace kBtnGreen{"BtnGreen", Color::Hex(0x5CC98A)};

// Fill of an experience bar below its requirement, and of a full one.
inline constexpr Color kExpOriginalColor{0.0f, 232.0f / 255.0f, 1.0f, 1.0f};
inline constexpr Color kExpMaxLvColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Text colours of the comparison and of unowned rows.
inline constexpr Color kGreen = Color::Hex(0x3DDC84);
inline constexpr Color kRed = Color::Hex(0xFF5A5A);
inline constexpr Color kGrey = Color::Hex(0x8A8F98);
inline constexpr Color kGreyBg = Color::Hex(0x3A414C);   // background of an unowned item

// The sprite of an item: one list per item kind (0 racket, 1 costume, 2 shoes, 3 coach), one entry per grade.
inline std::string ItemSpriteName(int kind, int grade) {
    static constexpr const char* kLists[] = {"RacketSprite", "CostumeSprite", "ShoseSprite", "CoachSprite"};
    const int list = kind < 0 ? 0 : kind > 3 ? 3 : kind;
    return std::string(kLists[list]) + "_" + std::to_string(grade);
}

// The colour group of an item grade: D, C and B share group 0, then two grades per group.
inline int GradeColorGroup(int grade) { return grade <= 2 ? 0 : (grade - 1) / 2; }

// The gacha card frame of a grade: one per colour group, richer for the higher groups.
inline std::string GradeFrameName(int grade) {
    return "GachaCardFrame_" + std::to_string(std::clamp(GradeColorGroup(grade), 0, 8));
}

inline void SetText(Node* node, const std::string& text) {
    if (node != nullptr && node->text) node->text->text = text;
}
inline void SetTextColor(Node* node, Color color) {
    if (node != nullptr && node->text) node->text->color = color;
}
inline bool Shown(const Node* node) { return node != nullptr && node->activeSelf(); }
inline void Show(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}
inline void SetFace(Node* node, const ButtonFace& face) {
    if (node == nullptr || !node->image) return;
    node->image->sprite = face.sprite;
    node->image->color = face.color;
}
inline void SetImage(Node* node, const std::string& sprite, Color color) {
    if (node == nullptr || !node->image) return;
    node->image->sprite = sprite;
    node->image->color = color;
}
inline void SetImageColor(Node* node, Color color) {
    if (node != nullptr && node->image) node->image->color = color;
}
// Bar value from an amount and its maximum. The pair is narrowed to single precision like a
// bar's own fields; where that overflows (requirements of the top levels pass the float
// range) the ratio is taken in double instead, so a full bar never shows empty.
inline void SetBar(Node* node, double value, double maximum, Color fill) {
    if (node == nullptr || !node->slider) return;
    const float v = static_cast<float>(value);
    const float m = static_cast<float>(maximum);
    double ratio = std::isfinite(v) && std::isfinite(m) ? static_cast<double>(v) / static_cast<double>(m)
                                                        : value / maximum;
    if (!(maximum > 0.0)) ratio = 1.0;
    if (!(ratio == ratio)) ratio = 0.0;   // NaN
    node->slider->value = static_cast<float>(std::clamp(ratio, 0.0, 1.0));
    node->slider->fillColor = fill;
}

}  // namespace edgeball::panel
