/*
 * Writes a tree of objects in two forms, an indented text for people and JSON in the shape of an
 * object file. Both take the object settings from ObjectKeys and the component fields from the
 * class registry, and go through the tree depth first with one WriteContext made from the top
 * object. The transform is left out of the component lists in both. An unregistered component
 * still shows its name in the text but is absent from the JSON, since it has no class entry to
 * supply a type and fields.
 */
#include "engine/data/SceneDump.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/ObjectKeys.h"
#include "engine/data/Registry.h"
#include "engine/data/WriteContext.h"

namespace eng {

namespace {
// JSON with short numbers: a dump is for reading, not for exact round trips.
void Print(const nlohmann::json& j, std::string& out) {
    switch (j.type()) {
        case nlohmann::json::value_t::number_float: {
            char buf[32];
            // %g keeps six significant digits, so a float 0.1 that became 0.10000000149 as a
            // double prints as 0.1.
            std::snprintf(buf, sizeof buf, "%g", j.get<double>());
            out += buf;
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& v : j) {
                if (!first) out += ", ";
                first = false;
                Print(v, out);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto& [k, v] : j.items()) {
                if (!first) out += ", ";
                first = false;
                out += nlohmann::json(k).dump() + ": ";
                Print(v, out);
            }
            out += '}';
            break;
        }
        // By default dump throws on text that is not valid UTF-8; with replace, the bad bytes
        // become a replacement character and the output continues.
        default: out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); break;
    }
}

void DumpObject(const GameObject* o, int depth, const WriteContext& ctx, bool withFields, std::string& out) {
    std::string indent(depth * 2, ' ');
    // An empty name is shown as a pair of quotes, so the line still has something in the name's
    // place.
    out += indent + (o->name().empty() ? "\"\"" : o->name());
    for (const ObjectKey& key : ObjectKeys()) {
        // A default Json is null, so a setting without a label is skipped by the same test as one
        // at its default value.
        Json value = key.label ? key.write(o) : Json();
        if (value.is_null()) continue;
        out += std::string(" ") + key.label;
        if (value.is_boolean()) continue;  // a flag shows only while it differs from its default
        out += '=';
        // A setting that is a string is written without quotes; strings inside lists and objects
        // go through Print and keep theirs.
        if (value.is_string())
            out += value.get<std::string>();
        else
            Print(value, out);
    }
    const Transform* t = o->transform();
    out += '\n';
    for (auto& c : o->components()) {
        if (c.get() == t) continue;
        out += indent + "  " + Registry::NameOf(c.get()) + (c->enabled() ? "" : " disabled") + "\n";
        const ClassInfo* info = Registry::Of(c.get());
        // The name line is already written, so an unregistered component loses only its fields.
        if (!withFields || !info) continue;
        for (const FieldInfo* f : info->Fields()) {
            out += indent + "    " + f->name() + " = ";
            Print(f->Write(c.get(), ctx), out);
            out += '\n';
        }
    }
    for (int i = 0; i < o->childCount(); ++i) DumpObject(o->GetChild(i), depth + 1, ctx, withFields, out);
}
}  // namespace

namespace {
nlohmann::json ObjectJson(const GameObject* o, const WriteContext& ctx) {
    nlohmann::json j = nlohmann::json::object();
    // A null means the setting has its default, so its key is left out.
    for (const ObjectKey& key : ObjectKeys())
        if (Json value = key.write(o); !value.is_null()) j[key.name] = std::move(value);
    const Transform* t = o->transform();
    nlohmann::json components = nlohmann::json::array();
    for (auto& c : o->components()) {
        const ClassInfo* info = Registry::Of(c.get());
        // The "type" written below has to be a name the registry can find again, which an
        // unregistered component does not have.
        if (c.get() == t || !info) continue;
        nlohmann::json cj = {{"type", info->name()}};
        if (!c->enabled()) cj["enabled"] = false;
        for (const FieldInfo* f : info->Fields()) cj[f->name()] = f->Write(c.get(), ctx);
        components.push_back(std::move(cj));
    }
    // An empty list is not written, so a plain object has neither "components" nor "children".
    if (!components.empty()) j["components"] = std::move(components);
    if (o->childCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < o->childCount(); ++i) children.push_back(ObjectJson(o->GetChild(i), ctx));
        j["children"] = std::move(children);
    }
    return j;
}
}  // namespace

nlohmann::json SceneDump::ToJson(const GameObject* root) {
    // No root gives a JSON null here and an empty string in Dump.
    if (!root) return nullptr;
    WriteContext ctx(root);
    return ObjectJson(root, ctx);
}

std::string SceneDump::Dump(const GameObject* root, bool withFields) {
    std::string out;
    if (!root) return out;
    WriteContext ctx(root);
    DumpObject(root, 0, ctx, withFields, out);
    return out;
}

}  // namespace eng
