// The constructors of the register-access descriptions.
#include "modbusregisteraccess.h"

#include "modbusformatcode.h"

ModbusRequestSpec ModbusRequestSpec::ReadSpec(const ZMString& address, int32_t format, uint32_t mask, uint16_t count,
                                              bool checkNotAvailable, uint32_t notAvailableValue)
{
    ModbusRequestSpec spec;
    spec.address = address;
    spec.format = format;
    spec.mask = mask;
    spec.read = true;
    spec.count = count;
    spec.checkNotAvailable = checkNotAvailable;
    spec.notAvailableValue = notAvailableValue;
    return spec;
}

ModbusRequestSpec ModbusRequestSpec::WriteValueSpec(const ZMString& address, int32_t format, uint32_t mask,
                                                    double value, uint16_t count)
{
    ModbusRequestSpec spec;
    spec.address = address;
    spec.format = format;
    spec.mask = mask;
    spec.value = value;
    spec.count = count;
    return spec;
}

ModbusRequestSpec ModbusRequestSpec::WriteDataSpec(const ZMString& address, int32_t format, const ZMString& data,
                                                   uint16_t count)
{
    ModbusRequestSpec spec;
    spec.address = address;
    spec.format = format;
    spec.mask = 0xFFFFFFFF;
    spec.data = data;
    spec.count = count;
    spec.notAvailableValue = 0xFFFFFFFF;
    return spec;
}

ModbusRequestSpec ModbusRequestSpec::FileRecordSpec(int16_t fileNumber, uint32_t recordNumber, uint16_t count)
{
    ModbusRequestSpec spec;
    spec.format = MBF_U16_21_ARRAY;
    spec.mask = 0xFFFFFFFF;
    spec.read = true;
    spec.fileRecord = true;
    spec.count = count;
    spec.notAvailableValue = 0xFFFFFFFF;
    spec.fileNumber = fileNumber;
    spec.recordNumber = recordNumber;
    return spec;
}

ModbusRequestSpec ModbusRequestSpec::CheckKeySpec(double checkRegister, double checkValue)
{
    ModbusRequestSpec spec;
    spec.format = MBF_U16_21_ARRAY;
    spec.mask = 0xFFFFFFFF;
    spec.read = true;
    spec.count = 1;
    spec.notAvailableValue = 0xFFFFFFFF;
    spec.checkRegister = checkRegister;
    spec.checkValue = checkValue;
    return spec;
}
