#include "form_file/form_description.h"

#include <algorithm>

namespace oriel {

bool operator==(const FormList& a, const FormList& b) {
    return a.items == b.items;
}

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
    found->value = std::move(value);
    return *this;
}

const FormValue* FormComponent::Find(const ShortString& propertyName) const {
    for (const FormProperty& property : properties)
        if (property.name == propertyName)
            return &property.value;
    return nullptr;
}

FormComponent& FormComponent::AddChild(FormComponent child) {
    children.push_back(std::move(child));
    return children.back();
}

} // namespace oriel
