import java.applet.Applet;
import java.awt.Button;
import java.awt.Color;
import java.awt.Component;
import java.awt.Dialog;
import java.awt.Event;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Label;

/**
 * A question in a dialog, the 1.0 way: "Ask" opens it, its buttons answer through action(), and
 * the applet turns green for a right answer and red for a wrong one, telling the page which.
 */
public class QuizApplet extends Applet {
    Color verdict = Color.lightGray;
    Question question;

    public void init() {
        add(new Button("Ask"));
    }

    public boolean action(Event e, Object arg) {
        if ("Ask".equals(arg) && question == null) {
            Component c = this;
            while (!(c instanceof Frame) && c.getParent() != null)
                c = c.getParent();
            Frame owner = c instanceof Frame ? (Frame) c : new Frame();
            question = new Question(owner, this);
            question.show();
            return true;
        }
        return false;
    }

    void answered(String answer) {
        verdict = "Seven".equals(answer) ? Color.green : Color.red;
        question = null;
        Report.send(this, "quiz answered " + answer);
        repaint();
    }

    public void paint(Graphics g) {
        g.setColor(verdict);
        g.fillRect(0, size().height - 10, size().width, 10);
    }

    static class Question extends Dialog {
        QuizApplet quiz;

        Question(Frame owner, QuizApplet quiz) {
            super(owner, "Quiz", false);
            this.quiz = quiz;
            setLayout(new FlowLayout());
            add(new Label("Days in a week?"));
            add(new Button("Five"));
            add(new Button("Seven"));
            pack();
        }

        public boolean action(Event e, Object arg) {
            if (arg instanceof String) {
                hide();
                dispose();
                quiz.answered((String) arg);
                return true;
            }
            return false;
        }

        public boolean handleEvent(Event e) {
            if (e.id == Event.WINDOW_DESTROY) {
                hide();
                dispose();
                quiz.answered("nothing");
                return true;
            }
            return super.handleEvent(e);
        }
    }
}
