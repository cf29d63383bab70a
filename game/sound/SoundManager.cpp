/*
 * Plays effects and music through two audio sources found in Awake. Effect requests by name or
 * asset end in the PlaySFX overload taking a ClipPtr, which alone checks the setting and chooses
 * between immediate and delayed play. Music requests go through PlayMusic or ChangeMusic, which
 * decide between starting, resuming, swapping and fading; isChanging makes concurrent fades take
 * turns. Music calls tolerate a missing source, but SwitchMusic and FadeChangeMusic rely on their
 * callers having checked clip and source.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/PrefInfo.h"

namespace game {
namespace {
eng::AudioSource* SourceOnChild(eng::GameObject* object, int index) {
    if (index >= object->childCount()) return nullptr;
    return object->GetChild(index)->GetComponent<eng::AudioSource>();
}
}  // namespace

bool SoundManager::SoundOn() {
    return PrefInfo::GetInt(prefkey::SoundOn) == 1;
}
bool SoundManager::MusicOn() {
    return PrefInfo::GetInt(prefkey::MusicOn) == 1;
}

void SoundManager::Awake() {
    // Returning here leaves the extra manager without sources, so its play requests are dropped.
    if (Instance) return;  // the first manager plays; another one stays silent
    Instance = this;
    sfxPlayer = SourceOnChild(gameObject(), 0);
    musicPlayer = SourceOnChild(gameObject(), 1);
    if (!sfxPlayer || !musicPlayer) eng::LogError("SoundManager: children 0 and 1 need an AudioSource each");
    if (musicPlayer) musicPlayer->SetLoop(true);
}

// --- effects ---

void SoundManager::PlaySFX(SFX name, float vol, float time) {
    PlaySFX(GetClip(name), vol, time);
}

void SoundManager::PlaySFX(const std::string& soundName, float vol, float time) {
    if (soundName.empty()) return;
    std::string error;
    ClipPtr clip = eng::AudioClips::Get(soundName, error);
    // Execution continues with a null clip, which the next overload ignores.
    if (!clip) eng::LogErrorOnce("SoundManager: " + error);
    PlaySFX(clip, vol, time);
}

void SoundManager::PlaySFX(const ClipPtr& clip, float vol, float time) {
    if (!clip || !SoundOn() || !sfxPlayer) return;
    if (time == 0) {
        sfxPlayer->PlayOneShot(clip, vol);
        return;
    }
    StartRoutine(DelayedSFX(clip, vol, time));
}

// Takes the clip by value: the coroutine's own shared pointer keeps it alive through the wait,
// when the caller's reference may be gone.
eng::Routine SoundManager::DelayedSFX(ClipPtr clip, float vol, float time) {
    co_await eng::Wait(time);
    // Heard at most at full volume: the source clamps what it plays.
    if (sfxPlayer) sfxPlayer->PlayOneShot(clip, vol + DELAYED_GAIN);
}

void SoundManager::StopSFX() {
    if (sfxPlayer && sfxPlayer->isPlaying()) sfxPlayer->Stop();
}

// --- music ---

void SoundManager::PlayMusic(SFX name, float vol) {
    if (IsMusicPlaying())
        ChangeMusic(name, vol, false, false);
    else
        PlayMusic(GetClip(name), vol);
}

void SoundManager::PlayMusic(const ClipPtr& clip, float vol) {
    // Paused music does not count as playing, so a new track replaces it.
    if (!clip || !MusicReady() || musicPlayer->isPlaying()) return;
    SwitchMusic(clip, vol);
    // Playing first and pausing after leaves the channel in a state that ContinueMusic can resume
    // with UnPause.
    if (!MusicOn()) musicPlayer->Pause();  // turning music on resumes it
}

void SoundManager::SwitchMusic(const ClipPtr& clip, float vol, float at) {
    musicPlayer->SetClip(clip, clip->name());
    musicPlayer->SetVolume(vol);
    if (at > 0) musicPlayer->SetTime(at);
    musicPlayer->Play();
}

void SoundManager::ChangeMusic(SFX name, float vol, bool noFade, bool useTime) {
    ClipPtr clip = GetClip(name);
    if (!clip || !MusicReady()) return;
    bool same = musicPlayer->clip.shared() == clip;
    if (!MusicOn()) {
        // Music is off: the channel takes the new track but stays paused, so that switching music
        // on later plays what was asked for last.
        if (!same) {
            SwitchMusic(clip, vol);
            musicPlayer->Pause();
        } else {
            musicPlayer->SetVolume(vol);
        }
        return;
    }
    if (same) {
        musicPlayer->SetVolume(vol);
        if (!musicPlayer->isPlaying()) {
            // A paused track resumes where it was; a stopped one has nothing to resume and is
            // started with Play.
            if (musicPlayer->isPaused())
                musicPlayer->UnPause();
            else
                musicPlayer->Play();
        }
    } else if (!noFade) {
        StartRoutine(FadeChangeMusic(clip, vol));
    } else {
        // The old track's position is read as an argument, before SwitchMusic replaces the clip.
        SwitchMusic(clip, vol, useTime ? musicPlayer->time() : 0);
    }
}

// Each half lasts about half a second whatever the volume, since the step is twice the volume
// times the frame time: from 0.6 it falls by 1.2 per second and reaches 0 after 0.5 s. A start
// volume of 0 skips the fade-out.
eng::Routine SoundManager::FadeChangeMusic(ClipPtr clip, float vol) {
    co_await eng::Until([this] { return !isChanging; });
    isChanging = true;
    // The source holds volumes in 0..1, so a louder target would never be reached.
    float target = std::clamp(vol, 0.0f, 1.0f);
    // Read after the wait, so it is the volume the previous fade left behind.
    float from = musicPlayer->volume();
    float v = from;
    while (v > 0) {
        v -= 2 * from * eng::Time::deltaTime();
        musicPlayer->SetVolume(v);
        co_await eng::NextFrame();
    }
    musicPlayer->SetClip(clip, clip->name());
    musicPlayer->Play();
    v = 0;
    while (v < target) {
        v += 2 * target * eng::Time::deltaTime();
        musicPlayer->SetVolume(v);
        co_await eng::NextFrame();
    }
    // The last step usually overshoots the target, so the exact value is set here.
    musicPlayer->SetVolume(target);
    isChanging = false;
}

void SoundManager::StopMusic() {
    if (IsMusicPlaying()) musicPlayer->SetVolume(DUCKED_VOLUME);
}

void SoundManager::PauseMusic() {
    if (IsMusicPlaying()) musicPlayer->Pause();
}

// Music already playing gets the fixed continue volume; paused music resumes at the volume it had.
void SoundManager::ContinueMusic() {
    if (!MusicReady()) return;
    if (musicPlayer->isPlaying())
        musicPlayer->SetVolume(CONTINUE_VOLUME);
    else
        musicPlayer->UnPause();
}

bool SoundManager::IsMusicPlaying() const {
    return musicPlayer && musicPlayer->isPlaying();
}

// Returning the old volume lets a caller restore it later; without a music source it returns 0 and
// changes nothing.
float SoundManager::ChangeVolumn(float vol) {
    if (!MusicReady()) return 0;
    float previous = musicPlayer->volume();
    musicPlayer->SetVolume(vol);
    return previous;
}

void SoundManager::Bind(eng::ClassBuilder<SoundManager>& b) {
    b.Field("soundSet", &SoundManager::soundSet)
        .Method("StopSFX", &SoundManager::StopSFX)
        .Method("StopMusic", &SoundManager::StopMusic)
        .Method("PauseMusic", &SoundManager::PauseMusic)
        .Method("ContinueMusic", &SoundManager::ContinueMusic);
}

}  // namespace game
