// VqPInputControllerCharacterList: the player characters an input controller drives, in
// the order they were added, each retained while listed.
#pragma once

#include "services/VqPInputControllerSnapshot.h"

#include <cstddef>
#include <vector>

class VqPObjectAssetCharacter;

class VqPInputControllerCharacterList {
public:
    VqPInputControllerCharacterList() = default;
    ~VqPInputControllerCharacterList();
    VqPInputControllerCharacterList(const VqPInputControllerCharacterList&) = delete;
    VqPInputControllerCharacterList& operator=(const VqPInputControllerCharacterList&) = delete;

    std::size_t count() const { return m_characters.size(); }
    bool empty() const { return m_characters.empty(); }
    VqPObjectAssetCharacter* at(std::size_t index) const { return m_characters.at(index); }
    VqPObjectAssetCharacter* first() const { return m_characters.empty() ? nullptr : m_characters.front(); }
    bool contains(const VqPObjectAssetCharacter* character) const;

    void add(VqPObjectAssetCharacter* character);
    // Removes every occurrence; nothing when it is not listed.
    void remove(VqPObjectAssetCharacter* character);
    void clear();

    // Calls `call` (VqPObjectAssetCharacter&) on the characters listed now, in order,
    // skipping those that an earlier call removed (a death removes its character).
    template <class Call>
    void forEach(Call call) const
    {
        const VqPInputControllerSnapshot<VqPObjectAssetCharacter> listed(m_characters);
        for (VqPObjectAssetCharacter* character : listed) {
            if (contains(character)) {
                call(*character);
            }
        }
    }

private:
    std::vector<VqPObjectAssetCharacter*> m_characters;
};
