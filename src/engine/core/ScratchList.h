#pragma once

#include <utility>
#include <vector>

namespace engine {

// A cleared vector lent for one pass and handed back with its room, so that
// passes run every frame allocate nothing once warm. Nested passes each get
// their own. Main thread only.
template <class T>
class ScratchList {
public:
    ScratchList() {
        auto& pool = Pool();
        if (!pool.empty()) {
            list_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ScratchList() {
        list_.clear();
        Pool().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    static std::vector<std::vector<T>>& Pool() {
        static std::vector<std::vector<T>> pool;
        return pool;
    }

    std::vector<T> list_;
};

}  // namespace engine
