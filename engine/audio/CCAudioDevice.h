// The one SDL_mixer output device that music and effects share, and the volume
// scale between the engine's 0..1 and the mixer's 0..128. Without a device (no
// sound card, no audio driver) the engines stay silent and everything else works.
#pragma once

class CCAudioDevice {
public:
    // Registers one more user; the first user opens the device. True when it is open.
    // A device that cannot be opened is logged once and not tried again until every
    // user has released it.
    static bool acquire();
    // The last user's release closes the device.
    static void release();
};

// A volume clamped to 0..1; anything else (NaN included) is brought into range.
float ccClampVolume(float volume);
// The mixer's volume (0..128) for an engine volume.
int ccMixerVolume(float volume);
