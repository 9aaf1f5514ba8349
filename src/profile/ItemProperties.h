#pragma once
// The saved properties of the equipment: equipped grades, highest grades reached and the
// item counts per kind and grade. ItemManager builds on it.
#include "platform/store/KeyValueStore.h"
#include "profile/ProfileKeys.h"
#include "profile/Saved.h"

namespace edgeball {

class ItemProperties {
public:
    // The properties use `store`, which must outlive this object.
    explicit ItemProperties(KeyValueStore& profileStore);
    ItemProperties(const ItemProperties&) = delete;
    ItemProperties& operator=(const ItemProperties&) = delete;

    // Grades kept for an item kind: 19 for racket (0) and costume (1), 10 for shoes (2) and
    // coach (3), 0 for any other kind.
    static int StoredGrades(int itemKind);
    // The count of one kind and grade, or nullptr outside the grades kept for that kind.
    Saved<int>* GradeSum(int itemKind, int grade);
    const Saved<int>* GradeSum(int itemKind, int grade) const;
    // The store behind the properties.
    KeyValueStore& Store() const { return *store; }

    EDGEBALL_ITEM_KEYS(EDGEBALL_DECLARE_SAVED_PROPERTY)

private:
    KeyValueStore* store;
};

}  // namespace edgeball
