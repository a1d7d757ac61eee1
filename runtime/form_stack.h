#pragma once
// The loaded forms: who owns them, their load order (the Forms collection), which are
// shown and in what z-order, and when an unloaded one may be freed.
#include "platform.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace vx {

class Form;

class FormStack {
public:
    FormStack() = default;
    ~FormStack();
    FormStack(const FormStack&) = delete;
    FormStack& operator=(const FormStack&) = delete;

    // --- loaded forms, one per type ----------------------------------------------------------
    Form* find(std::type_index type) const;
    void add(std::type_index type, std::unique_ptr<Form> form);
    // Takes an unloaded form out of every list; it lives on until no handler runs (its own
    // handler may still be on the stack).
    void retire(Form& f);
    const std::vector<Form*>& load_order() const { return load_order_; }

    // --- z-order of the shown forms ------------------------------------------------------------
    const std::vector<Form*>& zorder() const { return zorder_; } // bottom to top
    void bring_to_top(Form& f);                                  // adds it when it was not shown
    void remove_shown(Form& f);
    bool any_shown_in(WindowId host) const;

    // --- handlers running --------------------------------------------------------------------
    // Marks an event handler as running for the scope's lifetime, however it is left.
    class [[nodiscard]] HandlerScope {
    public:
        explicit HandlerScope(FormStack& s) : stack_(s) { ++stack_.handler_depth_; }
        ~HandlerScope() { --stack_.handler_depth_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        FormStack& stack_;
    };
    HandlerScope handling() { return HandlerScope(*this); }
    // Frees the retired forms, unless a handler is running.
    void collect_garbage();
    // Frees every form at once, retired or not (the program is over).
    void clear();

private:
    std::vector<std::pair<std::type_index, Form*>> types_;
    std::vector<std::unique_ptr<Form>> owned_;
    std::vector<Form*> load_order_;
    std::vector<Form*> zorder_;
    std::vector<std::unique_ptr<Form>> retired_;
    int handler_depth_ = 0;
};

} // namespace vx
