/*
 * Keeps one pipeline pointer and the holder's link to it in step: set moves the link from the old
 * pipeline to the new one, and a removal notice from that same pipeline clears the pointer.
 */
#include "PipelineReference.h"

#include "TppDataPipeline.h"
#include "TppNotifyOperation.h"

bool PipelineReference::set(TppDataPipeline* pipeline) {
    if (pipeline == pipeline_)
        return false;
    if (pipeline_)
        holder_.UnlinkFrom(pipeline_);
    pipeline_ = pipeline;
    if (pipeline_)
        holder_.LinkTo(pipeline_);
    return true;
}

void PipelineReference::notified(const TppCommunicator* sender, int operation) {
    if (operation == ppopRemove && sender == pipeline_)
        pipeline_ = nullptr;
}

QString PipelineReference::name() const {
    return pipeline_ ? pipeline_->Name() : QString();
}
