#pragma once
// The mixer level of a volume slider's value.
//
// 20 log10(volume) dB: 1 gives 0 dB, 0.5 about -6.02 dB, 0.1 gives -20 dB. A volume of 0 (or below,
// or NaN) would be -infinity: it gives the mixer's floor, -80 dB, which the mixer plays as silence;
// levels below the floor are raised to it.
float volumeToDecibels(float volume);
