#include "engine/core/component_class.hpp"

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

std::map<std::string, const ComponentClass*, std::less<>>& classesByName() {
    static std::map<std::string, const ComponentClass*, std::less<>> classes;
    return classes;
}

} // namespace

void ClassBuilder::add(std::string name, Operation operation) {
    target_.operations_[std::move(name)] = std::move(operation);
}

void ClassBuilder::addField(Field field) {
    auto& fields = target_.fields_;
    for (Field& existing : fields) {
        if (existing.name == field.name) {
            existing = std::move(field);
            return;
        }
    }
    fields.push_back(std::move(field));
}

const Field* ComponentClass::findField(std::string_view name) const {
    for (const Field& field : fields_) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const Operation* ComponentClass::findOperation(std::string_view name) const {
    const auto found = operations_.find(name);
    return found == operations_.end() ? nullptr : &found->second;
}

const ComponentClass* ComponentClass::findByName(std::string_view name) {
    const auto& classes = classesByName();
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

void registerComponentClass(ComponentClass& componentClass) {
    classesByName().emplace(componentClass.name(), &componentClass);
}

std::string demangledClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

} // namespace engine
