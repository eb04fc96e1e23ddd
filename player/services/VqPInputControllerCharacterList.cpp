/*
 * Keeps the characters in a vector with one retain per entry. add retains even a duplicate, and
 * remove releases once per entry it erased. clear, and thus the destructor, release only after the
 * list is already empty.
 */
#include "services/VqPInputControllerCharacterList.h"

#include "objects/character/VqPObjectAssetCharacter.h"

#include <algorithm>

VqPInputControllerCharacterList::~VqPInputControllerCharacterList()
{
    clear();
}

bool VqPInputControllerCharacterList::contains(const VqPObjectAssetCharacter* character) const
{
    return std::find(m_characters.begin(), m_characters.end(), character) != m_characters.end();
}

void VqPInputControllerCharacterList::add(VqPObjectAssetCharacter* character)
{
    character->retain();
    m_characters.push_back(character);
}

void VqPInputControllerCharacterList::remove(VqPObjectAssetCharacter* character)
{
    // For example, a character added twice is retained twice; remove erases both entries and
    // releases twice, which keeps the count balanced.
    const auto removed = std::remove(m_characters.begin(), m_characters.end(), character);
    const auto count = std::distance(removed, m_characters.end());
    m_characters.erase(removed, m_characters.end());
    for (auto i = 0; i < count; ++i) {
        character->release();
    }
}

void VqPInputControllerCharacterList::clear()
{
    // Released after the list is empty: a character's destructor may ask the list.
    std::vector<VqPObjectAssetCharacter*> released;
    released.swap(m_characters);
    for (VqPObjectAssetCharacter* character : released) {
        character->release();
    }
}
