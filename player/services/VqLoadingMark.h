// The loading-finished mark: set once, on the main thread, when loading has been
// finished there. Saved progress is never written before it is set, so a save that
// ran while only the loading screen's models existed cannot overwrite real progress.
#pragma once

bool vqIsLoadingFinished();
// The start-up road sets it; tests set and clear it directly.
void vqSetLoadingFinished(bool finished);
