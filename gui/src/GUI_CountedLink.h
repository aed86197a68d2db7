// GUI_CountedLink: the set and reset steps of the framework's counted two-way links, written
// once: the one-to-one links kept in a pointer field, on the member side (a child layout, menu,
// panel or window, a command, a root menu, panel or window, a component) and on the owner side
// (a window's panel and menu, a panel's main layout, an application's main window, a tool
// bar's or a layout's panel), and the parent side of the child arrays of layouts and panels.
#pragma once

#include "COM_Array.h"

class GUI_CountedLink {
public:
    GUI_CountedLink() = delete;

    /// Which comes first when self joins other: other's back link or self's reference on
    /// other. Each link fixes its own order.
    enum class Order { BackLinkFirst, ReferenceFirst };

    /// Links self to other through field: false, and nothing done, when other is already
    /// linked; otherwise reset() drops the old link, field takes other, and self both takes a
    /// reference on other (referrer: self) and asks it for its back link with backLink(other),
    /// in the given order. Self is not pinned: an owner, which its member cannot free meanwhile.
    template <class Self, class Other, class Reset, class BackLink>
    static bool setUnpinned(Self& self, Other*& field, Other& other, Order order, Reset reset,
                            BackLink backLink) {
        if (field == &other)
            return false;
        reset();
        field = &other;
        if (order == Order::ReferenceFirst)
            other.addReference(&self);
        backLink(other);
        if (order == Order::BackLinkFirst)
            other.addReference(&self);
        return true;
    }
    /// The same with self pinned (a reference on itself) all along, as a member links: the
    /// reset may drop the last reference that kept it.
    template <class Self, class Other, class Reset, class BackLink>
    static bool set(Self& self, Other*& field, Other& other, Order order, Reset reset,
                    BackLink backLink) {
        if (field == &other)
            return false;
        self.addReference(&self);
        setUnpinned(self, field, other, order, reset, backLink);
        self.subReference(&self);
        return true;
    }

    /// Cuts the link: nothing without one; otherwise field is cleared first, unlink(old) asks
    /// the old other side to drop its end, and self's reference on it goes, which may free it.
    template <class Self, class Other, class Unlink>
    static void resetUnpinned(Self& self, Other*& field, Unlink unlink) {
        if (field == nullptr)
            return;
        Other* old = field;
        field = nullptr;
        unlink(*old);
        old->subReference(&self);
    }
    /// The same with self pinned all along; releasing the pin may free self.
    template <class Self, class Other, class Unlink>
    static void reset(Self& self, Other*& field, Unlink unlink) {
        if (field == nullptr)
            return;
        self.addReference(&self);
        resetUnpinned(self, field, unlink);
        self.subReference(&self);
    }

    /// A child not yet in children joins it (the array takes a reference) and is asked to link
    /// back with its setParent.
    template <class Parent, class Child>
    static void addChild(Parent& parent, COM_Array<Child>& children, Child& child) {
        if (children.exists(child))
            return;
        children.add(child);
        child.setParent(parent);
    }
    /// child leaves children (the array drops its reference) and, when it was there, cuts its
    /// end with resetParent; parent pins it meanwhile.
    template <class Parent, class Child>
    static void removeChild(Parent& parent, COM_Array<Child>& children, Child& child) {
        child.addReference(&parent);
        if (children.remove(child))
            child.resetParent();
        child.subReference(&parent);
    }
    /// Every child leaves through the parent's removeFromChildren, last added first; a removal
    /// that takes other children along shortens the walk.
    template <class Parent, class Child>
    static void removeChildren(Parent& parent, COM_Array<Child>& children) {
        for (unsigned long i = children.size(); i-- > 0;) {
            if (i >= children.size())
                continue;
            if (Child* child = children.get(i))
                parent.removeFromChildren(*child);
        }
    }
};
