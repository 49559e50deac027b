#pragma once

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

// Values made from their keys and kept for reuse across loads of the catalogue: what this
// load and the two before used is kept (a category shown again after another one finds its
// values), the rest let go, so the kept values never outgrow three loads.
template <typename Key, typename Value> class TRecentlyUsed {
public:
    // The value of the key: the one kept, or what make(key) gives.
    template <typename Make> Value Get(const Key& key, Make&& make)
    {
        std::optional<Value> value = Kept(key);
        if (!value)
            value = make(key);
        m_loads.front().insert(key, *value);
        return *value;
    }

    // A new load begins.
    void NextLoad()
    {
        std::rotate(m_loads.rbegin(), m_loads.rbegin() + 1, m_loads.rend());
        m_loads.front().clear();
    }

    void Clear()
    {
        for (QHash<Key, Value>& load : m_loads)
            load.clear();
    }

private:
    std::optional<Value> Kept(const Key& key) const
    {
        for (const QHash<Key, Value>& load : m_loads) {
            if (const auto kept = load.constFind(key); kept != load.constEnd())
                return *kept;
        }
        return std::nullopt;
    }

    std::array<QHash<Key, Value>, 3> m_loads; // this load's first, then the loads before
};
