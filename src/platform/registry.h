#pragma once
// Registry of controllers keyed by their type.
//
// put<T>()      registers an instance; when the type is present already the registered one is
//               returned and the new one is dropped.
// lazyPut<T>()  registers a factory that makes the instance at the first lookup; after remove<T>()
//               the factory makes a new one at the next lookup.
// find<T>()     the registered instance (made by the lazy factory if needed); throws when absent.
// remove<T>()   drops the instance; handles kept elsewhere stay valid (shared ownership).
// Permanent entries survive remove() and reset() unless forced.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace zestiva {

// Base of every controller: onInit() runs once, when the registry first hands the instance out.
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void onInit() {}
    virtual void onClose() {}
    // True for the controllers of the whole run (busy flag, connectivity); every other one
    // belongs to the signed-in user and goes when the sign-in ends.
    virtual bool outlivesSignIn() const { return false; }
    bool initialized() const { return m_initialized; }

private:
    friend class Registry;
    bool m_initialized = false;
};

class Registry {
public:
    template <typename T>
    static std::shared_ptr<T> put(std::shared_ptr<T> instance, bool permanent = false) {
        auto &e = entries()[std::type_index(typeid(T))];
        if (e.instance)
            return std::static_pointer_cast<T>(e.instance);
        e.instance = instance;
        e.permanent = e.permanent || permanent;
        initialise(e.instance.get());
        return instance;
    }

    template <typename T, typename... Args>
    static std::shared_ptr<T> put(Args &&...args) {
        if (auto existing = tryFind<T>())
            return existing;
        return put<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }

    template <typename T>
    static void lazyPut(std::function<std::shared_ptr<T>()> factory) {
        auto &e = entries()[std::type_index(typeid(T))];
        if (e.factory && e.instance)
            return;
        e.factory = [factory] { return std::static_pointer_cast<Controller>(factory()); };
    }

    template <typename T>
    static void lazyPut() {
        lazyPut<T>([] { return std::make_shared<T>(); });
    }

    template <typename T>
    static bool isRegistered() {
        auto it = entries().find(std::type_index(typeid(T)));
        return it != entries().end() && it->second.instance;
    }

    template <typename T>
    static bool isPrepared() {
        auto it = entries().find(std::type_index(typeid(T)));
        return it != entries().end() && !it->second.instance && it->second.factory;
    }

    template <typename T>
    static std::shared_ptr<T> tryFind() {
        auto it = entries().find(std::type_index(typeid(T)));
        if (it == entries().end())
            return {};
        auto &e = it->second;
        if (!e.instance && e.factory) {
            e.instance = e.factory();
            initialise(e.instance.get());
        }
        return std::static_pointer_cast<T>(e.instance);
    }

    template <typename T>
    static std::shared_ptr<T> find() {
        auto p = tryFind<T>();
        if (!p)
            throw std::runtime_error(std::string("controller not found: ") + typeid(T).name());
        return p;
    }

    // Drops the instance. A lazy factory stays, so the next lookup makes a new instance.
    template <typename T>
    static bool remove(bool force = false) {
        auto it = entries().find(std::type_index(typeid(T)));
        if (it == entries().end() || !it->second.instance)
            return false;
        if (it->second.permanent && !force)
            return false;
        auto gone = std::move(it->second.instance);
        gone->onClose();
        if (!it->second.factory)
            entries().erase(it);
        return true;
    }

    // Drops every instance of the signed-in user, permanent ones included: all but those that
    // outlive the sign-in. Lazy factories stay, so those types are made anew at their next
    // lookup.
    static void removeSignedIn() {
        for (auto it = entries().begin(); it != entries().end();) {
            if (!it->second.instance || it->second.instance->outlivesSignIn()) {
                ++it;
                continue;
            }
            auto gone = std::move(it->second.instance);
            it->second.permanent = false;
            gone->onClose();
            it = it->second.factory ? std::next(it) : entries().erase(it);
        }
    }

    // Forgets every entry (tests; the end of the run).
    static void reset() {
        auto old = std::move(entries());
        entries().clear();
        for (auto &[k, e] : old)
            if (e.instance)
                e.instance->onClose();
    }

private:
    struct Entry {
        std::shared_ptr<Controller> instance;
        std::function<std::shared_ptr<Controller>()> factory;
        bool permanent = false;
    };
    static std::map<std::type_index, Entry> &entries();
    static void initialise(Controller *c) {
        if (c && !c->m_initialized) {
            c->m_initialized = true;
            c->onInit();
        }
    }
};

}  // namespace zestiva
