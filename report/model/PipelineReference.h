#pragma once

#include "PendingPipelineName.h"

#include <QString>

class OwnedComponent;
class TppCommunicator;
class TppDataPipeline;

// The pipeline a report object reads. The holder links itself to the
// pipeline, so the reference is dropped when the pipeline is destroyed; a
// name read from a template waits until loading has ended.
class PipelineReference {
public:
    explicit PipelineReference(TppCommunicator& holder) : holder_(holder) {}
    PipelineReference(const PipelineReference&) = delete;
    PipelineReference& operator=(const PipelineReference&) = delete;

    TppDataPipeline* get() const { return pipeline_; }
    // Moves the link to `pipeline`; false when the reference was there already.
    bool set(TppDataPipeline* pipeline);
    // The holder's notification: a removed pipeline is no longer referred to.
    void notified(const TppCommunicator* sender, int operation);

    // What a template stores: the pipeline's component name, empty without one.
    QString name() const;
    void setPendingName(const QString& name) { pendingName_.set(name); }
    // The pipeline the template named, looked up in `scope` once loading has ended.
    TppDataPipeline* takePending(const OwnedComponent* scope) { return pendingName_.take(scope); }

private:
    TppCommunicator& holder_;
    TppDataPipeline* pipeline_ = nullptr;
    PendingPipelineName pendingName_;
};
