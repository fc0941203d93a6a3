/*
 * Turns a parsed document into typed values, one member at a time. Root and AsRecord check that a
 * value is an object of the expected class and hand back a Fields cursor; its getters go through
 * Find, which locates the member and checks its declared type before anything is converted. Nested
 * records and lists repeat the same path from the value found. The cursors keep a pointer to one
 * RecordReader and so share its error and its text budget. Once the error is set, Find and
 * AsRecord stop at their first line.
 */
#include "platform/nrbf/RecordReader.h"

namespace platform::nrbf {

namespace {

const char* TypeName(BinaryType t) {
    switch (t) {
        case BinaryType::Primitive:
            return "a primitive";
        case BinaryType::String:
            return "a string";
        case BinaryType::Object:
            return "an object";
        case BinaryType::SystemClass:
            return "a system class";
        case BinaryType::Class:
            return "a class";
        case BinaryType::ObjectArray:
            return "an object array";
        case BinaryType::StringArray:
            return "a string array";
        case BinaryType::PrimitiveArray:
            return "a primitive array";
    }
    return "an unknown type";
}

// Names just the three kinds that Fields can read; the rest share one phrase, as in "stored as
// another primitive, expected Int32".
const char* PrimitiveName(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Single:
            return "Single";
        default:
            return "another primitive";
    }
}

}  // namespace

// An empty Class stands for the root, which is why Root passes a default Place.
std::string Place::Text() const {
    if (Class.empty()) return "the root";
    std::string text(Class);
    text += '.';
    text += Member;
    if (Item >= 0) text += "[" + std::to_string(Item) + "]";
    return text;
}

// Each string object is counted once here, however often it is referenced. With 1,000 bytes of
// stored text the budget is 4,000 + 1,048,576 = 1,052,576 bytes. It covers the whole life of the
// reader and is never refilled.
RecordReader::RecordReader(const Document& doc) : doc_(doc) {
    size_t text = 0;
    for (const Object& o : doc.Objects)
        if (o.Kind == ObjectKind::String) text += o.Text.size();
    // Far more than the few repeats a real save has (the same name in two door lists).
    textBudget_ = text * 4 + (size_t{1} << 20);
}

// Compares before subtracting, because the budget is unsigned and would wrap round to a huge
// number. Callers spend first and copy afterwards, so text over the limit is not copied.
bool RecordReader::Spend(size_t bytes) {
    if (bytes <= textBudget_) {
        textBudget_ -= bytes;
        return true;
    }
    Fail("the file's strings are referenced far more often than any record needs");
    return false;
}

// The message must not be empty: Failed() looks at nothing but whether error_ holds text.
void RecordReader::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

std::optional<Fields> RecordReader::Root(std::string_view className) {
    return AsRecord(Value::Ref(doc_.Root), className, Place{}, false);
}

// A null that is allowed and a refusal both return nothing; the caller tells them apart with
// Failed().
std::optional<Fields> RecordReader::AsRecord(const Value& v, std::string_view className, const Place& place,
                                             bool nullable) {
    if (Failed()) return std::nullopt;
    if (v.IsNull()) {
        if (!nullable) Fail(place.Text() + ": expected " + std::string(className) + ", found null");
        return std::nullopt;
    }
    // This has to come before v.Object is used, since only an object value carries an index into
    // Objects.
    if (v.Kind != ValueKind::Object) {
        Fail(place.Text() + ": expected " + std::string(className) + ", found a primitive");
        return std::nullopt;
    }
    const Object& o = doc_.Objects[v.Object];
    if (o.Kind != ObjectKind::Class) {
        Fail(place.Text() + ": expected " + std::string(className) + ", found " +
             (o.Kind == ObjectKind::String ? "a string" : "an array"));
        return std::nullopt;
    }
    std::string_view name = doc_.ClassOf(o).Name;
    // The match is on the exact full name, so an object of a derived class is refused too.
    if (name != className) {
        Fail(place.Text() + ": expected " + std::string(className) + ", found " + std::string(name));
        return std::nullopt;
    }
    return Fields(*this, v.Object);
}

// object_ must index a class object. AsRecord and ListItems both check that before they build a
// Fields.
std::string_view Fields::ClassName() const {
    const Document& doc = reader_->Doc();
    return doc.ClassOf(doc.Objects[object_]).Name;
}

std::string Fields::Where(std::string_view member) const {
    std::string where(ClassName());
    where += '.';
    where += member;
    return where;
}

// Tries the member after the last one found, then falls back to a scan from the start. With
// members A, B, C, reading A sets the hint to 1 and B matches on the first comparison; reading A
// again misses the hint and is found by the scan. Order therefore affects speed but not whether a
// member is found.
const Value* Fields::Find(std::string_view member, std::initializer_list<BinaryType> types,
                          PrimitiveType primitive) {
    if (reader_->Failed()) return nullptr;
    const Document& doc = reader_->Doc();
    const Object& o = doc.Objects[object_];
    std::span<const Member> members = doc.MembersOf(doc.ClassOf(o));
    // The member count serves as the "not found" mark, as no valid index can equal it.
    uint32_t found = static_cast<uint32_t>(members.size());
    if (hint_ < members.size() && members[hint_].Name == member) {
        found = hint_;
    } else {
        for (uint32_t i = 0; i < members.size(); ++i) {
            if (members[i].Name == member) {
                found = i;
                break;
            }
        }
    }
    if (found == members.size()) {
        reader_->Fail(Where(member) + ": missing");
        return nullptr;
    }
    hint_ = found + 1;
    const Member& m = members[found];
    bool typeOk = false;
    for (BinaryType t : types)
        typeOk = typeOk || m.Type == t;
    // The message names just the first accepted type, so callers list the usual one first.
    if (!typeOk) {
        reader_->Fail(Where(member) + ": stored as " + TypeName(m.Type) + ", expected " +
                      TypeName(*types.begin()));
        return nullptr;
    }
    // Every primitive has the same BinaryType, so without this second test an Int32 member would
    // pass as a Single and its bits would be read as a float. Callers that leave out the primitive
    // kind do not accept Primitive at all.
    if (m.Type == BinaryType::Primitive && m.Primitive != primitive) {
        reader_->Fail(Where(member) + ": stored as " + PrimitiveName(m.Primitive) + ", expected " +
                      PrimitiveName(primitive));
        return nullptr;
    }
    // An object's values lie side by side from First in the order of its class's members, so one
    // index serves both.
    return &doc.Values[o.First + found];
}

// A returned 0 may be a stored zero or a failed read; only Failed() tells which. The same holds
// for Int32 and Boolean.
float Fields::Single(std::string_view member) {
    const Value* v = Find(member, {BinaryType::Primitive}, PrimitiveType::Single);
    return v ? v->AsSingle() : 0.0f;
}

int32_t Fields::Int32(std::string_view member) {
    const Value* v = Find(member, {BinaryType::Primitive}, PrimitiveType::Int32);
    return v ? v->AsInt32() : 0;
}

bool Fields::Boolean(std::string_view member) {
    const Value* v = Find(member, {BinaryType::Primitive}, PrimitiveType::Boolean);
    return v ? v->AsBoolean() : false;
}

// A member declared as Object may hold a string or something else, so the declared type is not
// enough and the object itself is checked as well.
std::string Fields::String(std::string_view member) {
    const Value* v = Find(member, {BinaryType::String, BinaryType::Object});
    if (!v || v->IsNull()) return {};
    if (v->Kind != ValueKind::Object || reader_->Doc().Objects[v->Object].Kind != ObjectKind::String) {
        reader_->Fail(Where(member) + ": not a string");
        return {};
    }
    std::string_view text = reader_->Doc().Objects[v->Object].Text;
    if (!reader_->Spend(text.size())) return {};
    return std::string(text);
}

// The enumeration is read as a one-member record: AsRecord checks its class, then Int32 reads the
// number. A null is an error here, and whether the number is a known constant is left to the
// caller.
int32_t Fields::Enum(std::string_view member, std::string_view enumClass) {
    const Value* v = Find(member, {BinaryType::Class, BinaryType::Object});
    if (!v) return 0;
    std::optional<Fields> boxed = reader_->AsRecord(*v, enumClass, {ClassName(), member}, false);
    return boxed ? boxed->Int32("value__") : 0;
}

// nullable covers a null value only; a member that the class does not have is still an error.
std::optional<Fields> Fields::Record(std::string_view member, std::string_view className, bool nullable) {
    const Value* v = Find(member, {BinaryType::Class, BinaryType::Object});
    if (!v) return std::nullopt;
    return reader_->AsRecord(*v, className, {ClassName(), member}, nullable);
}

// The result is all or nothing: a bad item or a spent budget discards the strings already copied.
std::vector<std::string> Fields::StringList(std::string_view member) {
    std::vector<std::string> out;
    std::span<const ArrayEntry> items = ListItems(member, kStringType);
    out.reserve(items.size());
    const Document& doc = reader_->Doc();
    for (const ArrayEntry& e : items) {
        if (e.Item.Kind != ValueKind::Object || doc.Objects[e.Item.Object].Kind != ObjectKind::String) {
            reader_->Fail(Place{ClassName(), member, e.Slot}.Text() + ": not a string");
            return {};
        }
        std::string_view text = doc.Objects[e.Item.Object].Text;
        // Each reference is charged, so a 10-byte string listed five times costs 50 bytes.
        if (!reader_->Spend(text.size())) return {};
        out.emplace_back(text);
    }
    return out;
}

// Returns a view into the document and copies nothing. The items' own kinds are not checked here:
// StringList and RecordList do that one by one.
std::span<const ArrayEntry> Fields::ListItems(std::string_view member, std::string_view elementClass) {
    const Value* v = Find(member, {BinaryType::SystemClass, BinaryType::Object});
    if (!v || v->IsNull()) return {};
    const Document& doc = reader_->Doc();
    if (v->Kind != ValueKind::Object || doc.Objects[v->Object].Kind != ObjectKind::Class) {
        reader_->Fail(Where(member) + ": not a list");
        return {};
    }
    // Built directly rather than through AsRecord, because the element type is first taken out of
    // the list's class name and compared afterwards. This cursor has its own hint and leaves that
    // of the outer record alone.
    Fields list(*reader_, v->Object);
    std::string_view element = ListElementType(list.ClassName());
    if (element != elementClass) {
        reader_->Fail(Where(member) + ": expected a list of " + std::string(elementClass) + ", found " +
                      std::string(list.ClassName()));
        return {};
    }
    const Value* items = list.Find(
        "_items", {BinaryType::StringArray, BinaryType::Class, BinaryType::ObjectArray, BinaryType::Object});
    int32_t size = list.Int32("_size");
    // One check covers both reads above. It must stay ahead of the next line, since items is a
    // null pointer when its look-up failed.
    if (reader_->Failed()) return {};
    if (items->Kind != ValueKind::Object || doc.Objects[items->Object].Kind != ObjectKind::Array) {
        reader_->Fail(Where(member) + "._items: not an array");
        return {};
    }
    const Object& array = doc.Objects[items->Object];
    // The array may be longer than the list, such as 4 slots for a _size of 3. Refusing a negative
    // size also keeps the cast to size_t at the end from giving a huge count.
    if (size < 0 || size > array.Length) {
        reader_->Fail(Where(member) + ": _size " + std::to_string(size) + " outside an array of " +
                      std::to_string(array.Length));
        return {};
    }
    std::span<const ArrayEntry> entries = doc.EntriesOf(array);
    // Entries are in slot order, so the first `size` are slots 0..size-1 exactly when none is null.
    for (int32_t i = 0; i < size; ++i) {
        // With entries at slots 0, 1 and 3 and a _size of 4, i = 2 meets slot 3 and item 2 is
        // reported as null. The count is compared first, because nulls at the end leave fewer
        // entries than `size`.
        if (static_cast<size_t>(i) >= entries.size() || entries[i].Slot != i) {
            reader_->Fail(Where(member) + ": item " + std::to_string(i) + " is null");
            return {};
        }
    }
    return entries.first(static_cast<size_t>(size));
}

}  // namespace platform::nrbf
