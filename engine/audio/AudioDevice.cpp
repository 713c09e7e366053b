/*
 * Runs one OpenAL output device, opened by the first call that needs it, and hands out sources,
 * buffers and filters as plain numbers, with 0 meaning none. The state sits in the single Device
 * behind D(). Its sets record the live numbers, so deleting an unknown one does nothing and Close
 * can release what is left. Close also raises the generation, by which holders of old numbers can
 * tell that these no longer apply.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <set>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Failed is kept apart from NotTried so that a machine without sound is tried and logged once, not
// at each call. Close puts the state back to NotTried.
enum class State { NotTried, Open, Failed };

struct Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
};

struct Device {
    State state = State::NotTried;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    Efx efx;
    bool hasEfx = false;
    // Starts at 1, so a holder whose stamp is still 0 does not match.
    std::uint32_t generation = 1;
    std::set<ALuint> sources;
    std::set<ALuint> buffers;
    std::set<ALuint> filters;
};

// Never freed, so sounds destroyed late in the program's exit still find it; the device itself closes at exit.
Device& D() {
    static Device& device = *new Device();
    static const struct CloseAtExit {
        ~CloseAtExit() { AudioDevice::Close(); }
    } closeAtExit;
    return device;
}

// OpenAL is right-handed with -z forward; the engine is left-handed with +z forward.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // The engine's forward (0, 0, 1) becomes (0, 0, -1).
    out[2] = -v.z;
}

template <class F>
void Load(F& slot, const char* name) {
    // Extension functions are fetched by name at run time; the slot stays null when the library
    // lacks one.
    slot = reinterpret_cast<F>(alGetProcAddress(name));
}

void TryOpen() {
    Device& d = D();
    const std::string wanted = Settings::Get("audio-device");
    // A null name asks OpenAL for its default device.
    d.device = alcOpenDevice(wanted.empty() ? nullptr : wanted.c_str());
    if (d.device) d.context = alcCreateContext(d.device, nullptr);
    // Covers three failures: no device, no context, or a context that cannot be made current. What
    // was made is released again, the context before its device.
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        if (d.context) alcDestroyContext(d.context);
        if (d.device) alcCloseDevice(d.device);
        d.context = nullptr;
        d.device = nullptr;
        d.state = State::Failed;
        Log::WarningF("Audio: no output device{0}; sound stays silent",
                      wanted.empty() ? std::string() : " \"" + wanted + "\"");
        return;
    }
    d.state = State::Open;
    const ALCchar* name = alcGetString(d.device, ALC_DEVICE_SPECIFIER);
    d.name = name ? name : "";
    // The distance model belongs to the current context, so it is set again at each opening.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (alcIsExtensionPresent(d.device, "ALC_EXT_EFX")) {
        Load(d.efx.genFilters, "alGenFilters");
        Load(d.efx.deleteFilters, "alDeleteFilters");
        Load(d.efx.filteri, "alFilteri");
        Load(d.efx.filterf, "alFilterf");
        // Filters count as present only when the four functions were all found, so code holding a
        // filter can call them without testing each.
        d.hasEfx = d.efx.genFilters && d.efx.deleteFilters && d.efx.filteri && d.efx.filterf;
    }
    Log::InfoF("Audio: output \"{0}\"{1}", d.name, d.hasEfx ? "" : " without filters");
}

bool Ready() {
    Device& d = D();
    if (d.state == State::NotTried) TryOpen();
    return d.state == State::Open;
}

}  // namespace

bool AudioDevice::IsOpen() { return Ready(); }

std::string AudioDevice::Name() { return Ready() ? D().name : std::string(); }

bool AudioDevice::HasFilters() { return Ready() && D().hasEfx; }

std::uint32_t AudioDevice::Generation() { return D().generation; }

void AudioDevice::Close() {
    Device& d = D();
    if (d.state == State::Open) {
        // Sources go first, because OpenAL refuses to delete a buffer that is still attached to
        // one. The context and the device follow once their objects are gone.
        for (ALuint source : d.sources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        for (ALuint buffer : d.buffers) alDeleteBuffers(1, &buffer);
        for (ALuint filter : d.filters) d.efx.deleteFilters(1, &filter);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        alcCloseDevice(d.device);
    }
    // The fresh Device would start at generation 1 again, so the raised number is carried over the
    // reset. It rises even when no device was open.
    const std::uint32_t generation = d.generation + 1;
    d = Device();
    d.generation = generation;
}

unsigned AudioDevice::NewSource() {
    if (!Ready()) return 0;
    ALuint source = 0;
    // OpenAL keeps an error until it is read, so this clears an older one that would otherwise be
    // blamed on the next call.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this sound stays silent
    D().sources.insert(source);
    return source;
}

void AudioDevice::DeleteSource(unsigned source) {
    // Uses D() and not Ready(), so dropping a sound does not open a device.
    Device& d = D();
    if (!d.sources.erase(source)) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

unsigned AudioDevice::NewBuffer(const std::vector<std::int16_t>& samples, int channels, int frequency) {
    if (!Ready() || samples.empty() || (channels != 1 && channels != 2)) return 0;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), frequency);
    // One test covers both calls above. If no buffer was generated the number is still 0, which
    // alDeleteBuffers ignores.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    D().buffers.insert(buffer);
    return buffer;
}

void AudioDevice::DeleteBuffer(unsigned buffer) {
    Device& d = D();
    if (!d.buffers.erase(buffer)) return;
    // A buffer in use cannot be deleted, so each source still holding it is stopped and emptied
    // first.
    for (ALuint source : d.sources) {
        ALint current = 0;
        alGetSourcei(source, AL_BUFFER, &current);
        if (static_cast<ALuint>(current) == buffer) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &buffer);
}

unsigned AudioDevice::NewFilter() {
    // Passing this test also means the filter functions are loaded.
    if (!HasFilters()) return 0;
    ALuint filter = 0;
    D().efx.genFilters(1, &filter);
    D().filters.insert(filter);
    return filter;
}

void AudioDevice::DeleteFilter(unsigned filter) {
    Device& d = D();
    // A source keeps its own copy of an attached filter's settings, so the filter can go at any time.
    if (d.filters.erase(filter)) d.efx.deleteFilters(1, &filter);
}

void AudioDevice::AttachFilter(unsigned source, unsigned filter, float gainLF, float gainHF) {
    Device& d = D();
    if (!d.sources.contains(source)) return;
    const bool cutsLows = gainLF < 1.0f;
    const bool cutsHighs = gainHF < 1.0f;
    // With an unknown filter, 0 included, or with both gains at 1 or more, there is nothing to
    // cut, so a filter attached earlier is taken off. Past this point the filter is a live one,
    // which means the filter functions are loaded.
    if (!d.filters.contains(filter) || (!cutsLows && !cutsHighs)) {
        alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    gainLF = std::clamp(gainLF, 0.0f, 1.0f);
    gainHF = std::clamp(gainHF, 0.0f, 1.0f);
    // The gains choose the type: low 0.3 and high 1 give a high-pass, low 1 and high 0.2 a
    // low-pass, and both below 1 a band-pass. The type is set first because the gain parameters
    // belong to it.
    if (cutsLows && cutsHighs) {
        d.efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
        d.efx.filterf(filter, AL_BANDPASS_GAINLF, gainLF);
        d.efx.filterf(filter, AL_BANDPASS_GAINHF, gainHF);
    } else if (cutsHighs) {
        d.efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        d.efx.filterf(filter, AL_LOWPASS_GAINHF, gainHF);
    } else {
        d.efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
        d.efx.filterf(filter, AL_HIGHPASS_GAINLF, gainLF);
    }
    // Attaching comes last, since the source copies the settings at this moment; a later change to
    // the filter is heard only after attaching it again.
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
}

void AudioDevice::SetListener(Vector3 position, Vector3 velocity, Vector3 forward, Vector3 up) {
    if (!Ready()) return;
    ALfloat p[3], v[3], f[3], u[3];
    ToAl(position, p);
    ToAl(velocity, v);
    ToAl(forward, f);
    ToAl(up, u);
    // OpenAL takes both directions in one array, forward first and then up.
    const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_VELOCITY, v);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
