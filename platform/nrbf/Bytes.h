// Stream primitives for code that writes or walks one record layout directly: little-endian
// integers, floats and length-prefixed strings.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/nrbf/Document.h"
#include "platform/nrbf/Records.h"
#include "platform/nrbf/Utf8.h"

namespace platform::nrbf {

// Appends to a buffer the caller sized beforehand (at least the bytes it will write).
class ByteWriter {
public:
    explicit ByteWriter(uint8_t* at) : at_(at) {}

    uint8_t* At() const { return at_; }
    void Record(RecordType type) { *at_++ = static_cast<uint8_t>(type); }
    void U8(uint8_t b) { *at_++ = b; }
    void I32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 24)};
        std::memcpy(at_, b, 4);
        at_ += 4;
    }
    void F32(float f) { I32(std::bit_cast<int32_t>(f)); }
    // LengthPrefixedString: the byte count as a 7-bit varint, then the bytes.
    void Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            *at_++ = static_cast<uint8_t>(n | 0x80);
            n >>= 7;
        }
        *at_++ = static_cast<uint8_t>(n);
        if (!s.empty()) std::memcpy(at_, s.data(), s.size());
        at_ += s.size();
    }
    // The most bytes Text(s) writes for a string of n bytes.
    static constexpr size_t TextBound(size_t n) { return n + 5; }

    // A class record's member count and names.
    void Names(std::span<const std::string_view> names) {
        I32(static_cast<int32_t>(names.size()));
        for (std::string_view name : names)
            Text(name);
    }
    void Type(BinaryType type) { U8(static_cast<uint8_t>(type)); }
    void Primitive(PrimitiveType type) { U8(static_cast<uint8_t>(type)); }
    void ClassWithId(int32_t id, int32_t metadataId) {
        Record(RecordType::ClassWithId);
        I32(id);
        I32(metadataId);
    }
    // Null array slots as the serializer writes them: one ObjectNull, a short run, or a long run.
    // The stream's header (root id, no header id, version 1.0) and its one library record.
    void StreamStart(int32_t root, int32_t library, std::string_view libraryName) {
        Record(RecordType::SerializedStreamHeader);
        I32(root);
        I32(-1);
        I32(1);
        I32(0);
        Record(RecordType::BinaryLibrary);
        I32(library);
        Text(libraryName);
    }
    void Reference(int32_t id) {
        Record(RecordType::MemberReference);
        I32(id);
    }
    void ObjectString(int32_t id, std::string_view text) {
        Record(RecordType::BinaryObjectString);
        I32(id);
        Text(text);
    }
    void NullRun(int32_t count) {
        if (count == 0) return;
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(static_cast<uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(count);
        }
    }

private:
    uint8_t* at_;
};

// Reads from a span; every read checks the bytes left and fails, leaving the cursor, when too few are.
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Left() const { return size_ - pos_; }
    size_t Position() const { return pos_; }

    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = data_[pos_++];
        return true;
    }
    // True when the next byte is the record type, which it then consumes.
    bool Is(RecordType type) {
        if (Left() < 1 || data_[pos_] != static_cast<uint8_t>(type)) return false;
        ++pos_;
        return true;
    }
    bool I32(int32_t& v) {
        if (Left() < 4) return false;
        uint32_t u = static_cast<uint32_t>(data_[pos_]) | static_cast<uint32_t>(data_[pos_ + 1]) << 8 |
                     static_cast<uint32_t>(data_[pos_ + 2]) << 16 |
                     static_cast<uint32_t>(data_[pos_ + 3]) << 24;
        v = static_cast<int32_t>(u);
        pos_ += 4;
        return true;
    }
    bool Skip(size_t n) {
        if (Left() < n) return false;
        pos_ += n;
        return true;
    }
    bool F32(float& f) {
        int32_t v;
        if (!I32(v)) return false;
        f = std::bit_cast<float>(v);
        return true;
    }
    // A length-prefixed string of one to five prefix bytes, viewed in place; not checked as UTF-8.
    bool Text(std::string_view& s) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            if (i == 4 && b > 0x07) return false;
            length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > Left()) return false;
        s = std::string_view(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return true;
    }

    // A string that must be valid UTF-8.
    bool Utf8Text(std::string_view& s) { return Text(s) && ValidUtf8(s); }
    // The stream's header and library record, in the shape our writers give them; the library's name.
    bool StreamStart(std::string_view& library) {
        return Is(RecordType::SerializedStreamHeader) && Skip(16) && Is(RecordType::BinaryLibrary) &&
               Skip(4) && Utf8Text(library);
    }
    bool Reference() { return Is(RecordType::MemberReference) && Skip(4); }
    bool ObjectString(std::string_view& text) {
        return Is(RecordType::BinaryObjectString) && Skip(4) && Utf8Text(text);
    }
    // An object's class: the record in full for the first object of its class, ClassWithId after it.
    bool ClassHeader(bool& seen) {
        bool header = seen ? Is(RecordType::ClassWithId) && Skip(8)
                           : Is(RecordType::ClassWithMembersAndTypes) && SkipClass(false);
        seen = true;
        return header;
    }

    // Null records covering exactly `slots` array slots.
    bool Nulls(int32_t slots) {
        int64_t left = slots;
        while (left > 0) {
            int32_t run = 0;
            if (Is(RecordType::ObjectNull)) {
                run = 1;
            } else if (Is(RecordType::ObjectNullMultiple256)) {
                uint8_t small;
                if (!U8(small)) return false;
                run = small;
            } else if (!Is(RecordType::ObjectNullMultiple) || !I32(run)) {
                return false;
            }
            if (run <= 0 || run > left) return false;
            left -= run;
        }
        return true;
    }

    // A class record's body after its type byte, of at most kMaxMembers members; only its extent is
    // taken (a system class has no library id at its end).
    static constexpr int32_t kMaxMembers = 32;
    bool SkipClass(bool system) {
        std::string_view text;
        int32_t count;
        if (!Skip(4) || !Text(text) || !I32(count)) return false;
        std::array<uint8_t, kMaxMembers> types{};
        if (count < 0 || count > kMaxMembers) return false;
        for (int32_t i = 0; i < count; ++i)
            if (!Text(text)) return false;
        for (int32_t i = 0; i < count; ++i)
            if (!U8(types[i])) return false;
        for (int32_t i = 0; i < count; ++i) {
            switch (static_cast<BinaryType>(types[i])) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (!Skip(1)) return false;
                    break;
                case BinaryType::SystemClass:
                    if (!Text(text)) return false;
                    break;
                case BinaryType::Class:
                    if (!Text(text) || !Skip(4)) return false;
                    break;
                default:
                    break;
            }
        }
        return system || Skip(4);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace platform::nrbf
