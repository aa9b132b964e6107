"""The app's saved state as the end-to-end tests see it from outside: the stand-alone wrapper's
settings file, JUCE's text encoding of binary blocks, the binary XML envelope, and an independent
model of which MIDI notes a saved series must sound."""

import struct
import xml.etree.ElementTree as ET

APP_NAME = "Dorvan Chord Randomizer"
SETTINGS_FILE_NAME = APP_NAME + ".settings"

# JUCE's MemoryBlock text form: "<size>.<chars>", six bits per char, least significant bits first.
_JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
_ENVELOPE_MAGIC = 0x21324356


def juce_base64_decode(text):
    size_text, _, chars = text.partition(".")
    size = int(size_text)
    value = 0
    for i, char in enumerate(chars):
        value |= _JUCE_BASE64.index(char) << (6 * i)
    return (value & ((1 << (8 * size)) - 1)).to_bytes(size, "little")


def juce_base64_encode(data):
    value = int.from_bytes(data, "little")
    num_chars = (len(data) * 8 + 5) // 6
    chars = "".join(_JUCE_BASE64[(value >> (6 * i)) & 63] for i in range(num_chars))
    return "%d.%s" % (len(data), chars)


def envelope_to_xml(block):
    """The XML text inside JUCE's binary XML envelope (magic, length, text, zero byte)."""
    if len(block) <= 8:
        raise ValueError("state block too short: %d bytes" % len(block))
    magic, length = struct.unpack("<II", block[:8])
    if magic != _ENVELOPE_MAGIC:
        raise ValueError("state block has the wrong magic number 0x%08x" % magic)
    return block[8 : 8 + length].decode("utf-8")


def xml_to_envelope(xml_text):
    data = xml_text.encode("utf-8")
    return struct.pack("<II", _ENVELOPE_MAGIC, len(data)) + data + b"\0"


def settings_xml(audio_setup_attributes, filter_state_xml=None):
    """A settings file as JUCE's PropertiesFile writes it, choosing the audio device."""
    root = ET.Element("PROPERTIES")
    audio = ET.SubElement(root, "VALUE", name="audioSetup")
    ET.SubElement(audio, "DEVICESETUP", audio_setup_attributes)
    ET.SubElement(root, "VALUE", name="shouldMuteInput", val="1")
    if filter_state_xml is not None:
        encoded = juce_base64_encode(xml_to_envelope(filter_state_xml))
        ET.SubElement(root, "VALUE", name="filterState", val=encoded)
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding="unicode")


def read_settings(path):
    """The VALUE entries of a settings file as a dict of name to text or XML element."""
    values = {}
    for value in ET.parse(path).getroot().findall("VALUE"):
        children = list(value)
        values[value.get("name")] = children[0] if children else value.get("val")
    return values


def filter_state_from_settings(path):
    """The processor state that the wrapper saved in its settings file, as XML text."""
    encoded = read_settings(path).get("filterState")
    if not encoded:
        raise ValueError("no filterState in " + str(path))
    return envelope_to_xml(juce_base64_decode(encoded))


def replace_filter_state(path, state_xml):
    tree = ET.parse(path)
    for value in tree.getroot().findall("VALUE"):
        if value.get("name") == "filterState":
            value.set("val", juce_base64_encode(xml_to_envelope(state_xml)))
    tree.write(path, encoding="UTF-8", xml_declaration=True)


class ChordsState:
    """The parts of a "ChordsState" document the end-to-end checks need, read with its defaults."""

    def __init__(self, xml_text):
        root = ET.fromstring(xml_text)
        if root.tag != "ChordsState":
            raise ValueError("root element is %s, not ChordsState" % root.tag)
        self.root = root
        attribute = root.get
        self.bpm = float(attribute("bpm", "90"))
        self.bars_per_chord = int(attribute("barsPerChord", "1"))
        self.octaves = int(attribute("octaves", "2"))
        self.open_voicing = attribute("openVoicing", "0") == "1"
        self.smooth_voicing = attribute("smoothVoicing", "0") == "1"
        self.bass_note = attribute("bassNote", "0") == "1"
        self.velocity = int(attribute("noteVelocity", "91"))
        self.metronome = attribute("metronome", "0") == "1"
        self.output = attribute("output", "")
        series = root.find("Series")
        self.chords = [] if series is None else [dict(chord.attrib) for chord in series]

    def with_attribute(self, name, value):
        self.root.set(name, value)
        return ET.tostring(self.root, encoding="unicode")

    def symbols(self):
        return [chord_symbol(chord) for chord in self.chords]

    def voiced_notes(self):
        """MIDI notes of every chord, for close voicing without smoothing or bass note."""
        if self.open_voicing or self.smooth_voicing or self.bass_note:
            raise ValueError("only close voicing without smoothing or bass note is modelled")
        octave_list = [o for bit, o in ((1, 2), (2, 3), (4, 4)) if self.octaves & bit] or [3]
        floor = 12 * (octave_list[0] + 1)
        result = []
        for chord in self.chords:
            root_position = [t + root_pitch_class(chord["root"]) + floor for t in chord_tones(chord)]
            notes = []
            for octave in octave_list:
                for note in root_position:
                    shifted = note + 12 * (octave - octave_list[0])
                    if 0 <= shifted <= 127 and shifted not in notes and len(notes) < 16:
                        notes.append(shifted)
            result.append(notes)
        return result


def root_pitch_class(root):
    letter = min(max(ord(root[0]) - ord("A"), 0), 6) if root else 0
    pitch_class = [9, 11, 0, 2, 4, 5, 7][letter]
    pitch_class += 1 if "#" in root else 0
    pitch_class -= 1 if "b" in root else 0
    return (pitch_class + 12) % 12


_QUALITY_TONES = [(4, 7), (3, 7), (3, 6), (4, 8), (2, 7), (5, 7)]


def chord_tones(chord):
    quality = int(chord.get("quality", "0"))
    seventh = int(chord.get("seventh", "0"))
    tones = [0]
    third, fifth = _QUALITY_TONES[quality]
    tones += [third, 6 if quality == 1 and seventh == 3 else fifth]
    if seventh == 1:
        tones.append(9 if quality == 2 else 10)
    elif seventh == 2:
        tones.append(11)
    elif seventh == 3:
        tones.append(10)
    if chord.get("ninth", "0") == "1":
        tones.append(14)
    return tones


def chord_symbol(chord):
    """A readable name for reports; the cards' exact spelling is not what these tests check."""
    suffix = ["", "m", "dim", "+", "sus2", "sus4"][int(chord.get("quality", "0"))]
    suffix += ["", "7", "maj7", "7b5"][int(chord.get("seventh", "0"))]
    suffix += " add9" if chord.get("ninth", "0") == "1" else ""
    return chord.get("root", "?") + suffix


def note_name(note):
    return ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"][note % 12] + str(
        note // 12 - 1
    )
