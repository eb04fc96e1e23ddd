/*
 * Wraps a model, taken by move, in a holder and returns it autoreleased.
 */
#include "objects/widgets/VqObjectModelHolder.h"

#include "model/VqModel.h"

VqObjectModelHolder* VqObjectModelHolder::create(std::shared_ptr<VqModel> model)
{
    auto* holder = new VqObjectModelHolder(std::move(model));
    holder->autorelease();
    return holder;
}
