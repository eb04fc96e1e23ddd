// VqPGameplaySettings: the gameplay values the running game field plays by. Objects read
// from it how far beyond the visible area they still count as inside it.
#pragma once

class VqPGameplaySettings {
public:
    static VqPGameplaySettings& shared();
    // Back to the values of a fresh run.
    static void purgeShared();

    // Points beyond the left and right edges of the view that still count as visible.
    float backDeletionThreshold() const { return m_backDeletionThreshold; }
    void setBackDeletionThreshold(float points) { m_backDeletionThreshold = points; }
    // Points beyond the top and bottom edges that still count as visible.
    float sidesDeletionThreshold() const { return m_sidesDeletionThreshold; }
    void setSidesDeletionThreshold(float points) { m_sidesDeletionThreshold = points; }

private:
    // The general settings' defaults.
    float m_backDeletionThreshold = 300.0f;
    float m_sidesDeletionThreshold = 550.0f;
};
