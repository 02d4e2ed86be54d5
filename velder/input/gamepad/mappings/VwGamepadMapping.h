#pragma once
#include <cstdint>
#include <span>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"
#include "velder/input/gamepad/VwGamepadAttachment.h"
#include "velder/input/gamepad/mappings/Manufacturer.h"

namespace velder {

// Translates one gamepad model's raw ids (button ids and axis indices of its joystick events)
// into logical VwGamepadInputID values and back. Every model shares the translation below; a
// model gives only its tables (table(), chosen by the attachment where that matters). The base
// itself has no table and answers -1, false or null to everything.
// Build it with runtime::make: the constructor's attachment and initValues reach the model's
// overrides only once the object is complete.
class VwGamepadMapping : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadMapping)

    // Null: set_attachment does not run and the attachment stays NONE.
    explicit VwGamepadMapping(runtime::Ref<VwGamepadAttachment> attachment = nullptr);
    // set_attachment with the constructor's attachment, when one was given, then initValues.
    void init() override;

    bool supportsMotion = false;
    bool supportsPointer = false;
    runtime::Ref<VwGamepadAnalogStick> leftStick;
    runtime::Ref<VwGamepadAnalogStick> rightStick;
    const runtime::Ref<VwGamepadAttachment>& attachment() const { return attachment_; }
    runtime::Ref<Manufacturer> manufacturer;

    // Sets the model's sticks and flags; runs once, from init. Here: the sticks of the table in force.
    virtual void initValues();
    // The logical id of a raw button id; NONE (-1) when it has none.
    virtual int32_t getID(int32_t rawID);
    // The raw button id of a logical button or digital stick id, or the axis index of an analog
    // id; -1 when the model lacks the input.
    virtual int32_t getRawID(int32_t ID);
    // Whether the axis carries tilt rather than a stick or a trigger.
    virtual bool isAxisForMotion(int32_t axisIndex);
    // Whether the axis's values are negated before use (asked with axis indices and logical ids).
    virtual bool isAxisFlipped(int32_t axisID);
    // The raw button id held pressed while the axis is out of its dead zone; -1 when the axis
    // presses no button. Only the axes a model names press one: an unnamed axis never stands in
    // for the button that happens to share its number.
    virtual int32_t axisIndexToRawID(int32_t axisIndex);
    // For an analog id the model has only as a button, that button's raw id (read as 0 or 1);
    // -1 when the id is read from an axis.
    virtual int32_t checkForFakeAxis(int32_t ID);
    virtual runtime::Ref<VwGamepadAttachment> set_attachment(runtime::Ref<VwGamepadAttachment> value);

    // leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, null otherwise.
    runtime::Ref<VwGamepadAnalogStick> getAnalogStick(int32_t ID) const;

    // A logical id and the raw id it stands for.
    struct Pair {
        int32_t id;
        int32_t raw;
    };
    // A stick descriptor as its raw-id class keeps it.
    using StickSource = runtime::Ref<VwGamepadAnalogStick>& (*)();

    // One model's (or one attachment's) translation, all fixed data.
    struct Table {
        // The descriptors the mapping holds as leftStick and rightStick (null: no such stick).
        StickSource leftStick = nullptr;
        StickSource rightStick = nullptr;
        std::span<const Pair> bothWays = {};  // getID and getRawID
        std::span<const Pair> idOnly = {};    // getID only
        std::span<const Pair> rawOnly = {};   // getRawID only
        // getID names the raw direction ids of leftStick and rightStick.
        bool stickIDs = false;
        // getRawID gives the digital stick ids these descriptors' direction ids (null: no stick).
        StickSource rawLeftStick = nullptr;
        StickSource rawRightStick = nullptr;
        // Raw buttons pressed by leftStick's x and y, then rightStick's x and y (-1: none).
        int32_t stickAxisButtons[4] = {-1, -1, -1, -1};
        std::span<const Pair> axisButtons = {};  // other axes: {axis index, raw button}
        std::span<const int32_t> motionAxes = {};
        std::span<const int32_t> flippedAxes = {};
        std::span<const Pair> fakeAxes = {};  // {logical analog id, raw button}
    };

    // The tables of a model whose translation follows its attachment (the Wii remote's): the
    // nunchuk's, the classic controller's, or the remote's own with anything else.
    struct AttachmentTables {
        const Table& remote;
        const Table& nunchuk;
        const Table& classic;
        const Table& of(const VwGamepadAttachment* attachment) const;
    };

protected:
    // The table in force, chosen by the model (and its attachment); null in the base.
    virtual const Table* table() const;

    void holdSticksOf(const Table& table);
    // Takes the sticks of the attachment's table, then keeps the attachment.
    runtime::Ref<VwGamepadAttachment> attachWith(const AttachmentTables& tables,
                                                 runtime::Ref<VwGamepadAttachment> value);
    int32_t idIn(const Table& table, int32_t rawID) const;
    int32_t rawIn(const Table& table, int32_t ID) const;

    runtime::Ref<VwGamepadAttachment> attachment_;
};

}  // namespace velder
