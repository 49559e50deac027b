#pragma once

#include <QHash>

#include <utility>

// Values made from their keys and kept for reuse across loads of the catalogue: what this
// load and the load before used is kept, the rest let go, so the kept values never outgrow
// two loads.
template <typename Key, typename Value> class TRecentlyUsed {
public:
    // The value of the key: the one kept, or what make(key) gives.
    template <typename Make> Value Get(const Key& key, Make&& make)
    {
        if (const auto kept = m_used.constFind(key); kept != m_used.constEnd())
            return *kept;
        const auto last = m_lastUsed.constFind(key);
        Value value = last != m_lastUsed.constEnd() ? *last : make(key);
        m_used.insert(key, value);
        return value;
    }

    // A new load begins.
    void NextLoad() { m_lastUsed = std::exchange(m_used, {}); }

    void Clear()
    {
        m_used.clear();
        m_lastUsed.clear();
    }

private:
    QHash<Key, Value> m_used;     // this load's
    QHash<Key, Value> m_lastUsed; // the load's before
};
