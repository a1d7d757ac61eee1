/*
 * Keeps four collections over the same forms in step: one that owns them, and plain pointers by
 * type, by load order and by z-order. A form leaves through retire, which parks its ownership
 * until collect_garbage finds no handler running. Showing only moves pointers about and never
 * touches ownership.
 */
#include "form_stack.h"

#include "form.h"
#include "pixel_memory.h"

#include <algorithm>

namespace vx {

namespace {
void erase_value(std::vector<Form*>& v, const Form* f) {
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}
} // namespace

FormStack::~FormStack() {
    clear();
}

Form* FormStack::find(std::type_index type) const {
    for (const auto& [t, f] : types_)
        if (t == type) return f;
    return nullptr;
}

void FormStack::add(std::type_index type, std::unique_ptr<Form> form) {
    types_.emplace_back(type, form.get());
    load_order_.push_back(form.get());
    owned_.push_back(std::move(form));
}

void FormStack::retire(Form& f) {
    types_.erase(
        std::remove_if(types_.begin(), types_.end(), [&](auto& p) { return p.second == &f; }),
        types_.end());
    erase_value(load_order_, &f);
    erase_value(zorder_, &f);
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == &f; });
    // A form that is not owned here, such as one already retired, stops at this point.
    if (it == owned_.end()) return;
    // Moving first leaves a null entry, so the erase frees nothing.
    retired_.push_back(std::move(*it));
    owned_.erase(it);
}

void FormStack::bring_to_top(Form& f) {
    erase_value(zorder_, &f);
    zorder_.push_back(&f);
}

void FormStack::remove_shown(Form& f) {
    erase_value(zorder_, &f);
}

bool FormStack::any_shown_in(WindowId host) const {
    return std::any_of(zorder_.begin(), zorder_.end(),
                       [&](const Form* f) { return f->hWnd() == host; });
}

void FormStack::collect_garbage() {
    if (handler_depth_ != 0 || retired_.empty()) return;
    retired_.clear();
    release_free_memory();
}

// Ignores handler_depth_, unlike collect_garbage, so no form's handler may still be running.
void FormStack::clear() {
    retired_.clear();
    zorder_.clear();
    load_order_.clear();
    types_.clear();
    owned_.clear();
}

} // namespace vx
