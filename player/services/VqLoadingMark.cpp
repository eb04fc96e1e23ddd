/*
 * Holds the mark in one file-local plain bool, false until set.
 */
#include "services/VqLoadingMark.h"

namespace {

bool g_loadingFinished = false;

} // namespace

bool vqIsLoadingFinished()
{
    return g_loadingFinished;
}

void vqSetLoadingFinished(bool finished)
{
    g_loadingFinished = finished;
}
