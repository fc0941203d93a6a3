#include "game/ComponentReference.h"

#include <memory>
#include <vector>

#include "game/Registry.h"
#include "platform/core/TypeInfo.h"

namespace vovo {

namespace {

using platform::FieldInfo;

// A table cell: a pipe would end it, a line break would end the row.
std::string Cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

std::string Code(const std::string& text) {
    return text.empty() ? std::string() : "`" + Cell(text) + "`";
}

void WriteFields(const std::vector<FieldInfo>& fields, const void* sample, std::string& out) {
    if (fields.empty()) {
        out += "No fields.\n";
        return;
    }
    out += "| field | kind | default |\n|---|---|---|\n";
    for (const FieldInfo& f : fields) {
        std::string value;
        if (sample && f.Show) f.Show(sample, value);
        out += "| " + Code(f.Name) + " | " + Cell(f.Kind ? f.Kind() : "value") + " | " + Code(value) + " |\n";
    }
}

const char* ArgName(platform::ArgKind kind) {
    switch (kind) {
        case platform::ArgKind::Bool:
            return "bool";
        case platform::ArgKind::Int:
            return "whole number";
        case platform::ArgKind::Float:
            return "number";
        case platform::ArgKind::String:
            return "string";
        case platform::ArgKind::Object:
            return "object";
        case platform::ArgKind::None:
            break;
    }
    return "";
}

void WriteMethods(const platform::TypeInfoBase& type, std::string& out) {
    if (type.Methods().empty()) return;
    out += "\nMethods:";
    const char* sep = " ";
    for (const auto& [name, m] : type.Methods()) {
        out += sep;
        if (m.CallWithArg) {
            out += "`" + name + "(" + ArgName(m.Arg) + ")`";
            if (m.Call) out += " (or `" + name + "()`, with its default)";
        } else {
            out += "`" + name + "()`";
        }
        sep = ", ";
    }
    out += ".\n";
}

void WriteType(const platform::TypeInfoBase& type, std::string& out) {
    out += "\n## " + type.Name() + "\n\n";
    if (!type.Summary().empty()) out += type.Summary() + "\n\n";
    out += "Order " + std::to_string(type.ExecutionOrder()) + ".\n\n";
    std::unique_ptr<platform::Component> sample = type.Create();
    WriteFields(type.Fields(), sample.get(), out);
    WriteMethods(type, out);
}

// A record's kind names the records in its own fields as it is asked for: ask until no new one
// turns up, so that the section is sorted however the records were found.
void WriteRecords(std::string& out) {
    auto& records = platform::NamedRecords();
    for (size_t known = 0; known != records.size();) {
        known = records.size();
        std::vector<const std::vector<FieldInfo>*> tables;
        for (const auto& [name, record] : records)
            tables.push_back(record.Fields);
        for (const auto* fields : tables)
            for (const FieldInfo& f : *fields)
                if (f.Kind) f.Kind();
    }
    if (records.empty()) return;
    out +=
        "\n# Records\n\nPlain records held in the fields above, written as JSON objects of their fields.\n";
    for (const auto& [name, record] : records) {
        out += "\n## " + name + "\n\n";
        WriteFields(*record.Fields, record.Sample.get(), out);
    }
}

}  // namespace

std::string ComponentReference() {
    std::string out =
        "# Components\n\n"
        "Every component type a scene can name, with its fields and the methods that bound calls,\n"
        "buttons and named calls can name. Written by `vovo --describe` from the types' `Describe`\n"
        "tables: do not edit it by hand; after changing a table run `" +
        std::string(kDescribeCommand) +
        "` and\n"
        "commit the file. How each kind of value is written is in `README.md` beside this file.\n\n"
        "Every component also takes `\"enabled\"` (default `true`). A default is the value a fresh\n"
        "component holds before the scene's fields are read; a reference is always `null` there. The\n"
        "order is the component's place in each frame's update (lower first).\n";
    for (const platform::TypeInfoBase* type : RegisteredTypes())
        WriteType(*type, out);
    WriteRecords(out);
    return out;
}

}  // namespace vovo
