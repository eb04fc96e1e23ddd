/*
 * Ties a loading-bar node to its model. create places it at time 0, and update advances the bar's
 * own clock and reapplies the model's transform and child opacity. visit draws the children first,
 * then a grey outline and a fill whose width follows the model controller's loading percentage.
 */
#include "objects/widgets/VqPObjectLoadingBar.h"

#include "objects/widgets/VqWidgetPlacement.h"

#include "catalogue/widgets/VqModelObjectControls.h"
#include "model/VqModelController.h"

#include "draw/CCDrawingPrimitives.h"

namespace {

constexpr float kGrey = 0.75f;

} // namespace

VqPObjectLoadingBar::VqPObjectLoadingBar(std::shared_ptr<VqModelObjectLoadingBar> model) : m_model(std::move(model))
{
}

VqPObjectLoadingBar* VqPObjectLoadingBar::create(std::shared_ptr<VqModelObjectLoadingBar> model)
{
    auto* bar = new VqPObjectLoadingBar(std::move(model));
    bar->autorelease();
    // Without a model the bar is left unplaced and update does nothing, though visit still draws
    // the bar.
    if (bar->m_model) {
        placeFromModel(*bar, *bar->m_model, 0.0f, 0, false);
        bar->setUserData(bar->m_model.get());
        bar->setContentSize(bar->m_model->contentSize(0.0f));
    }
    return bar;
}

void VqPObjectLoadingBar::restart()
{
    m_time = 0.0f;
}

void VqPObjectLoadingBar::setAnimationKey(int key)
{
    m_animationKey = key;
}

void VqPObjectLoadingBar::update(float dt)
{
    if (!m_model) {
        return;
    }
    m_time += dt;
    placeFromModel(*this, *m_model, m_time, m_animationKey, false);
    setChildrenOpacity(*this, m_model->opacity(m_time, m_animationKey));
}

void VqPObjectLoadingBar::draw()
{
    update(0.0f);
}

void VqPObjectLoadingBar::visit()
{
    CCNode::visit();
    // Percent to fraction: 50 gives 0.5, so the fill ends 200 points to the right of the left
    // edge.
    const double progress = VqModelController::sharedInstance()->loadingProgress() / 100.0;
    const CCPoint& centre = getPosition();
    const CCPoint lowerLeft(centre.x - kWidth / 2, centre.y - kHeight / 2);
    ccDrawColor4F(kGrey, kGrey, kGrey, kGrey);
    ccDrawRect(lowerLeft, CCPoint(centre.x + kWidth / 2, centre.y + kHeight / 2));
    // The fill starts at the same left edge as the outline, so at 0 percent it has no width.
    const auto filledRight = static_cast<float>(lowerLeft.x + kWidth * progress);
    ccDrawSolidRect(lowerLeft, CCPoint(filledRight, centre.y + kHeight / 2), ccColor4F{kGrey, kGrey, kGrey, kGrey});
}
