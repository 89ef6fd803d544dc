#pragma once

#include <QString>

#include <cstdint>

// Rows of "cascade_settings_table" (68 bytes each). Stages and targets are 0 to 15, target
// counts 0 to 16; larger values are ignored (nothing is written outside the row).
unsigned char GENLIB__Get_CascadeRow_Mode(const unsigned char* rows, uint32_t row);
bool GENLIB__Get_CascadeRow_CallMonitorInStage(const unsigned char* rows, uint32_t row, unsigned char stage,
                                               unsigned char target);
bool GENLIB__Get_CascadeRow_TzAppCallEnabled(const unsigned char* rows, uint32_t row, unsigned char stage);
bool GENLIB__Get_CascadeRow_SipCallEnabled(const unsigned char* rows, uint32_t row, unsigned char stage);
QString GENLIB__Get_CascadeRow_RingingTime_Str(const unsigned char* rows, uint32_t row, unsigned char stage);
QString GENLIB__Get_CascadeRow_RingingTimeText(const unsigned char* rows, uint32_t row, unsigned char stage);

void GENLIB__Set_CascadeRow_CallMonitorInStage(unsigned char* rows, uint32_t row, unsigned char stage,
                                               unsigned char target);
void GENLIB__Clear_CascadeRow_CallMonitorInStage(unsigned char* rows, uint32_t row, unsigned char stage,
                                                 unsigned char target);
void GENLIB__Set_CascadeRow_TzAppCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage);
void GENLIB__Clear_CascadeRow_TzAppCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage);
void GENLIB__Set_CascadeRow_SipCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage);
void GENLIB__Clear_CascadeRow_SipCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage);
unsigned short GENLIB__Set_CascadeRow_RingingTime(unsigned char* rows, uint32_t row, unsigned char stage,
                                                  const QString& text);
void GENLIB__Set_CascadeRow_RingingTimes(unsigned char* rows, uint32_t row, const QString& text);

void GENLIB__Clear_CascadeRow(unsigned char* rows, uint32_t row);
void GENLIB__Set_CascadeRow_StandardMode(unsigned char* rows, unsigned char targetCount, uint32_t row,
                                         unsigned char ringingTime);
void GENLIB__Set_CascadeRow_AdvancedMode(unsigned char* rows, unsigned char targetCount, uint32_t row);
void GENLIB__Compact_CascadeRow(unsigned char* rows, uint32_t row, unsigned char removedTarget);
