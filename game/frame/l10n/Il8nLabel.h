#pragma once

#include <string>

// What a localised label binder needs of a text component on its object: plain labels are preferred over
// rich-text ones. Text components of the UI implement it.
class Il8nLabel {
public:
    virtual ~Il8nLabel() = default;
    virtual bool IsRichText() const = 0;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
