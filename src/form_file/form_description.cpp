/*
 * Edits and searches a component's properties and children, and compares list values and
 * collection items. Add appends without looking for the name, while Set looks first and falls back
 * on Add. Find and Set both stop at the first match, so of two properties added under one name
 * only the earlier is reached.
 */
#include "form_file/form_description.h"

#include <algorithm>
#include <utility>

namespace oriel {

bool operator==(const FormList& a, const FormList& b) {
    return a.items == b.items;
}

FormCollectionItem::FormCollectionItem() = default;
FormCollectionItem::FormCollectionItem(std::optional<std::int32_t> order,
                                       std::vector<FormProperty> properties)
    : order(order), properties(std::move(properties)) {}
FormCollectionItem::FormCollectionItem(const FormCollectionItem&) = default;
FormCollectionItem::FormCollectionItem(FormCollectionItem&&) noexcept = default;
FormCollectionItem& FormCollectionItem::operator=(const FormCollectionItem&) = default;
FormCollectionItem& FormCollectionItem::operator=(FormCollectionItem&&) noexcept = default;
FormCollectionItem::~FormCollectionItem() = default;

// An absent order differs from an order of 0, and the same properties in another sequence make a
// different item.
bool operator==(const FormCollectionItem& a, const FormCollectionItem& b) {
    return a.order == b.order && a.properties == b.properties;
}

FormComponent& FormComponent::Add(const ShortString& propertyName, FormValue value) {
    properties.push_back({propertyName, std::move(value)});
    return *this;
}

FormComponent& FormComponent::Set(const ShortString& propertyName, FormValue value) {
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [&](const FormProperty& p) { return p.name == propertyName; });
    if (found == properties.end())
        return Add(propertyName, std::move(value));
    // The property keeps its place in the written order.
    found->value = std::move(value);
    return *this;
}

// The pointer leads into properties, so a later append can leave it dangling.
const FormValue* FormComponent::Find(const ShortString& propertyName) const {
    for (const FormProperty& property : properties)
        if (property.name == propertyName)
            return &property.value;
    return nullptr;
}

FormComponent& FormComponent::AddChild(FormComponent child) {
    children.push_back(std::move(child));
    // The reference holds until the next AddChild on this record, which may move the children.
    return children.back();
}

} // namespace oriel
