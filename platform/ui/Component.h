#pragma once
// Two-phase creation and destruction of the original's components.
//
// A screen or data module binds its handlers in its constructors; the
// creation event (OnCreate → FormCreate) must see the most-derived object,
// so it runs after the constructors, in AfterConstruction(). Likewise
// OnDestroy runs in BeforeDestruction(), while the object is still whole.
//
//   auto *f = Create<TF_Foo>(owner);   // constructs, then OnCreate
//   Free(f);                           // OnDestroy, then delete
//   FreeAndNil(F_Foo);                 // the global is nil before the object goes
//
// An exception raised by OnCreate or OnDestroy goes to the application's
// exception handling (the object is made, or freed, all the same), as in the
// original. A component deleted by plain `delete` gets no OnDestroy; a Form
// frees the components it owns (its QObject children) with Free() first.
#include <QObject>

#include <type_traits>
#include <utility>

namespace vexor::ui {

class Component {
public:
    virtual ~Component();
    // Runs the creation event; called once by Create() / Application::CreateForm().
    virtual void AfterConstruction() {}
    // Runs the destruction event; called once by Free().
    virtual void BeforeDestruction() {}

    bool isDestroying() const { return m_destroying; }

private:
    friend void Free(QObject *obj);
    bool m_destroying = false;
};

// Runs BeforeDestruction (once) when `obj` is a Component, then deletes it.
void Free(QObject *obj);

template <class T>
void FreeAndNil(T *&ref)
{
    T *obj = ref;
    ref = nullptr;
    Free(obj);
}

template <class T, class... Args>
T *Create(Args &&...args)
{
    static_assert(std::is_base_of_v<Component, T>, "Create() makes components");
    T *obj = new T(std::forward<Args>(args)...);
    obj->AfterConstruction();
    return obj;
}

} // namespace vexor::ui
