// The profile for the debug dump, and writing a key from text for scripts.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Contract.h"
#include "platform/runtime/FloatChars.h"
#include "profile/DataCtrl.h"
#include "profile/DoubleText.h"

namespace edgeball {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = TrimSpaces(text);
    // from_chars does not accept a leading plus, so one is removed here. In "+-5" it is left in
    // place, so that the text fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "12a" and "1.5" fail. A number beyond 32 bits fails as well and
    // is not clamped.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// JSON has no number for NaN or infinity, so these go out as text in the same spelling the saved
// doubles use.
void WriteNonFinite(FieldVisitor& out, double value) { out.Text(FormatDouble(value)); }

// A float as the number of its shortest text, so 0.3f shows as 0.3.
void WriteFloat(FieldVisitor& out, float value) {
    if (!std::isfinite(value)) return WriteNonFinite(out, value);
    char text[32];
    const auto end = FloatToChars(text, text + sizeof text, value).ptr;
    // Widening 0.3f directly would show about 0.3000000119. Reading its shortest text "0.3" as a
    // double gives the number the player of the dump expects to see, 0.3.
    double widened = 0.0;
    FloatFromChars(text, end, widened);
    out.Number(widened);
}

// Length of the valid UTF-8 sequence at text[i], or 0 if none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // char may be signed, which would make bytes from 0x80 up negative and break the comparisons
    // below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // Lead bytes 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong
    // forms, so they get length 0. The size check that follows must come before the later bytes
    // are read.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    const unsigned char second = byte(i + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||  // overlong, surrogates
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {   // overlong, > U+10FFFF
        return 0;
    }
    return length;
}

// The text with every byte that is not valid UTF-8 replaced by U+FFFD, so that the JSON
// dump never refuses it.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so valid text after a broken sequence survives: a stray
            // 0xE2 followed by "A" becomes U+FFFD and "A".
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// Reads the stored text itself, so that a value ParseDouble cannot read still shows up in the dump
// as text. An empty text shows the key's default.
void WriteDouble(FieldVisitor& out, const KeyValueStore& store, const ProfileKey& key) {
    const std::string text = store.GetString(key.name);
    if (text.empty()) return out.Number(key.number);
    const auto value = ParseDouble(text);
    if (!value) return out.Text(ValidUtf8(text));  // shown as it is stored
    if (std::isfinite(*value)) out.Number(*value);
    else WriteNonFinite(out, *value);
}

// Writes exactly one value for the field just named. Ints are clamped to the key's range as the
// properties do on reading, so a stored `Language` of 50 shows as 9.
void WriteValue(FieldVisitor& out, const KeyValueStore& store, const ProfileKey& key) {
    switch (key.kind) {
        case PropertyKind::Int:
            return out.Int(key.range.Clamp(store.GetInt(key.name, static_cast<std::int32_t>(key.number))));
        case PropertyKind::Float: return WriteFloat(out, store.GetFloat(key.name, static_cast<float>(key.number)));
        case PropertyKind::Double: return WriteDouble(out, store, key);
        case PropertyKind::String: return out.Text(ValidUtf8(store.GetString(key.name, key.text)));
    }
}

bool SetNumberFromText(KeyValueStore& store, const ProfileKey& key, std::string_view text) {
    const auto value = ParseDouble(text);
    if (!value) return false;
    if (key.kind == PropertyKind::Double) {
        // Stored in the fixed form, not as given: "1,234.5" is saved as "1234.5".
        store.SetString(key.name, FormatDouble(*value));
        return true;
    }
    const auto narrowed = static_cast<float>(*value);
    // "1E39" is finite as a double but not as a float, so it is refused. "Infinity" passes,
    // because it was infinite before narrowing.
    if (std::isfinite(*value) && !std::isfinite(narrowed)) return false;  // beyond the float range
    store.SetFloat(key.name, narrowed);
    return true;
}

}  // namespace

void DataCtrl::DumpProfile(FieldVisitor& out) const {
    for (const ProfileKey& key : kProfileKeys) {
        out.Field(key.name);
        WriteValue(out, *store, key);
    }
}

// Writes straight to the store, where the properties read on their next access. Nothing is written
// when the result is false. An int outside its range is clamped and still counts as success: "50"
// for `Language` stores 9.
bool DataCtrl::SetPropertyFromText(std::string_view name, std::string_view text) {
    const ProfileKey* key = FindProfileKey(name);
    if (key == nullptr) return false;
    switch (key->kind) {
        case PropertyKind::Int: {
            const auto value = ParseInt32(text);
            if (value) store->SetInt(key->name, key->range.Clamp(*value));
            return value.has_value();
        }
        case PropertyKind::Float:
        case PropertyKind::Double: return SetNumberFromText(*store, *key, text);
        case PropertyKind::String: store->SetString(key->name, text); return true;
    }
    return false;
}

}  // namespace edgeball
